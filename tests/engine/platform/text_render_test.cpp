// Text bitmaps checked by measurement (covered-pixel boxes, line bands, offsets), never by glyph shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CCImage.h"
#include "platform/linux/CCTextRenderer.h"

namespace tarra {
namespace {

// These are the default family and size for every render, measure and wrap helper below.
constexpr const char* kFamily = "DejaVu Sans";
constexpr int kSize = 20;

// Box of the covered pixels, right and bottom exclusive.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
};

// Reads the alpha byte of each pixel (offset 3 in every 4-byte pixel, rows width*4 bytes long).
// The first covered pixel seeds the box and later ones widen it; a fully transparent bitmap
// returns any false with an all-zero box.
Ink inkOf(const CCTextBitmap& b) {
    Ink ink;
    for (unsigned y = 0; y < b.height; ++y) {
        for (unsigned x = 0; x < b.width; ++x) {
            if (b.data[(y * b.width + x) * 4 + 3] == 0) continue;
            // The seeding is needed because the zero defaults would otherwise pull left and top to
            // 0 whatever the ink.
            if (!ink.any) ink = {int(x), int(y), int(x) + 1, int(y) + 1, true};
            ink.left = std::min(ink.left, int(x));
            ink.right = std::max(ink.right, int(x) + 1);
            ink.top = std::min(ink.top, int(y));
            ink.bottom = std::max(ink.bottom, int(y) + 1);
        }
    }
    return ink;
}

// Runs of rows holding ink: one per drawn line when the glyphs have no ascenders or descenders.
int inkBands(const CCTextBitmap& b) {
    int bands = 0;
    bool previous = false;
    for (unsigned y = 0; y < b.height; ++y) {
        bool covered = false;
        // The scan of a row stops at its first covered pixel.
        for (unsigned x = 0; x < b.width && !covered; ++x) covered = b.data[(y * b.width + x) * 4 + 3] != 0;
        // Counts each change from an uncovered row to a covered one: rows covered, covered, empty,
        // covered give 2 bands.
        bands += covered && !previous;
        previous = covered;
    }
    return bands;
}

// White premultiplied by alpha means R, G and B each equal alpha; a fully transparent pixel (all
// zero) passes too.
bool isWhitePremultiplied(const CCTextBitmap& b) {
    for (size_t i = 0; i < size_t(b.width) * b.height * 4; i += 4) {
        const unsigned char* p = &b.data[i];
        if (p[0] != p[3] || p[1] != p[3] || p[2] != p[3]) return false;
    }
    return true;
}

bool samePixels(const CCTextBitmap& a, const CCTextBitmap& b) {
    // The sizes are compared first, so memcmp only runs over buffers of equal length.
    return a.width == b.width && a.height == b.height &&
           std::memcmp(a.data.get(), b.data.get(), size_t(a.width) * a.height * 4) == 0;
}

class TextRenderTest : public ::testing::Test {
protected:
    // This is the shared renderer, so its current font carries over between calls; each measuring
    // helper below sets the font again for that reason.
    CCTextRenderer& renderer = *CCTextRenderer::sharedTextRenderer();

    // The alignment tests show the high nibble is vertical (1 top, 2 bottom, 3 centre) and the low
    // nibble horizontal (1 left, 2 right, 3 centre), so the default 0x11 is top-left. A box side
    // of 0 lets the bitmap take the text's size on that side.
    CCTextBitmap render(const char* text, int boxWidth, int boxHeight, unsigned align = 0x11,
                        const char* family = kFamily, int size = kSize) {
        CCTextBitmap b;
        EXPECT_TRUE(renderer.render(text, boxWidth, boxHeight, align, family, size, b)) << text;
        return b;
    }

    float width(const std::string& text) {
        EXPECT_TRUE(renderer.setFont(kFamily, kSize));
        return renderer.measure(text.data(), text.size());
    }

    float lineHeight() {
        EXPECT_TRUE(renderer.setFont(kFamily, kSize));
        return renderer.lineHeight();
    }

    std::vector<std::string> wrap(const std::string& text, float box,
                                  std::vector<CCTextLine>* raw = nullptr) {
        EXPECT_TRUE(renderer.setFont(kFamily, kSize));
        std::vector<CCTextLine> lines;
        // layout fills lines with byte offsets begin and end into text plus a width; these are
        // turned back into substrings, and raw optionally keeps the lines as they came.
        renderer.layout(text.data(), text.size(), box, lines);
        std::vector<std::string> out;
        for (const CCTextLine& l : lines) out.push_back(text.substr(l.begin, l.end - l.begin));
        if (raw) *raw = lines;
        return out;
    }
};

// Concatenating the lines must give back the input exactly, which shows wrapping neither drops nor
// reorders bytes.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l;
    return all;
}

// Wrapped lines keep their trailing spaces, so this strips them before widths are compared with
// the box.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST_F(TextRenderTest, FamilyLookupFindsInstalledFacesAndFallsBackForUnknownOnes) {
    ASSERT_TRUE(renderer.setFont("DejaVu Sans", kSize));
    const std::string sans = renderer.fontFile();
    EXPECT_NE(sans.find("DejaVuSans.ttf"), std::string::npos) << sans;
    ASSERT_TRUE(renderer.setFont("DejaVu Serif", kSize));
    EXPECT_NE(std::string(renderer.fontFile()).find("DejaVuSerif.ttf"), std::string::npos);

    // Arial resolves to some installed face, and every unknown name, including an empty or null
    // family, must resolve to that same file.
    ASSERT_TRUE(renderer.setFont("Arial", kSize));
    const std::string fallback = renderer.fontFile();
    for (const char* missing :
         {"No Such Family 8d1f", "Marker Felt", "", static_cast<const char*>(nullptr)}) {
        ASSERT_TRUE(renderer.setFont(missing, kSize)) << (missing ? missing : "(null)");
        EXPECT_EQ(fallback, renderer.fontFile()) << (missing ? missing : "(null)");
    }
    // The missing family draws exactly as its substitute does.
    EXPECT_TRUE(
        samePixels(render("mmm", 0, 0, 0x11, "No Such Family 8d1f"), render("mmm", 0, 0, 0x11, "Arial")));
}

TEST_F(TextRenderTest, FreeBoxIsTheMeasuredSizeOfWhitePremultipliedText) {
    const CCTextBitmap b = render("Hello, Tarra", 0, 0);
    // The bitmap sides are the measured width and line height with their fractions cut off.
    EXPECT_EQ(b.width, unsigned(width("Hello, Tarra")));
    EXPECT_EQ(b.height, unsigned(lineHeight()));
    const Ink ink = inkOf(b);
    ASSERT_TRUE(ink.any);
    EXPECT_TRUE(isWhitePremultiplied(b));
    // The box is filled: ink reaches near both ends of the measured width.
    EXPECT_LE(ink.left, 3);
    EXPECT_GE(ink.right, int(b.width) - 3);
}

TEST_F(TextRenderTest, EmptyOrZeroSizedTextFails) {
    // Each text has nothing to draw: it is empty, holds only line breaks, or holds only control
    // characters. Both a free and a fixed box must fail and leave b with null data and zero width.
    for (const char* text : {"", "\n", "\r\n", "\x01\x02"}) {
        CCTextBitmap b;
        EXPECT_FALSE(renderer.render(text, 0, 0, 0x33, kFamily, kSize, b)) << "text " << int(text[0]);
        EXPECT_FALSE(renderer.render(text, 100, 50, 0x33, kFamily, kSize, b));
        EXPECT_EQ(b.data, nullptr);
        EXPECT_EQ(b.width, 0u);
    }
    CCTextBitmap b;
    // A null text fails the same way.
    EXPECT_FALSE(renderer.render(nullptr, 0, 0, 0x33, kFamily, kSize, b));
}

TEST_F(TextRenderTest, BitmapIsTheBoxOrAsTallAsTheText) {
    const float h = lineHeight();
    const struct {
        int boxWidth, boxHeight;
        unsigned width, height;
    } cases[] = {
        {200, 100, 200, 100},
        {200, 0, 200, unsigned(h)},
        {0, 100, unsigned(width("mmm")), 100},  // zero width is free like zero height
        {200, 5, 200, unsigned(h)},
    };
    // A box side of 0 takes the text's size, and a height of 5, less than one line, grows to the
    // text's height instead of clipping.
    for (const auto& c : cases) {
        const CCTextBitmap b = render("mmm", c.boxWidth, c.boxHeight, 0x33);
        EXPECT_EQ(b.width, c.width) << c.boxWidth << "x" << c.boxHeight;
        EXPECT_EQ(b.height, c.height) << c.boxWidth << "x" << c.boxHeight;
    }
}

TEST_F(TextRenderTest, TextTallerThanItsBoxFillsFromTheTopWhateverTheVerticalAlignment) {
    // Three lines cannot fit a 10-pixel box, so the bitmap is three line heights tall. Bottom and
    // centre alignment then produce the same pixels as top.
    const CCTextBitmap reference = render("mmm\nmmm\nmmm", 120, 10, 0x11);
    EXPECT_EQ(reference.height, unsigned(3 * lineHeight()));
    EXPECT_EQ(inkBands(reference), 3);
    for (unsigned align : {0x21u, 0x31u}) {
        EXPECT_TRUE(samePixels(render("mmm\nmmm\nmmm", 120, 10, align), reference)) << std::hex << align;
    }
}

TEST_F(TextRenderTest, AlignmentOffsetsFollowTheBoxAndTheTextSize) {
    const char* text = "mmm";
    const Ink free = inkOf(render(text, 0, 0));
    const int boxW = 200, boxH = 100;
    const float realW = width(text), realH = lineHeight();
    // The expected shift is the box minus the text's size: with a box of 200 and a text width of
    // 55.4, rightX is int(144.6) = 144 and centreX is floor(72.3) = 72.
    const int centreX = int(std::floor((boxW - realW) / 2)), rightX = int(boxW - realW);
    const int centreY = int(std::floor((boxH - realH) / 2)), bottomY = int(boxH - realH);
    const struct {
        unsigned align;
        int dx, dy;
    } cases[] = {
        {0x11, 0, 0},
        {0x12, rightX, 0},
        {0x13, centreX, 0},
        {0x21, 0, bottomY},
        {0x22, rightX, bottomY},
        {0x23, centreX, bottomY},
        {0x31, 0, centreY},
        {0x32, rightX, centreY},
        {0x33, centreX, centreY},
        // Nibbles outside the codes count as left and as centre.
        {0x00, 0, centreY},
        {0x47, 0, centreY},
        {0x1F, 0, 0},
    };
    for (const auto& c : cases) {
        const CCTextBitmap b = render(text, boxW, boxH, c.align);
        ASSERT_EQ(b.width, unsigned(boxW));
        ASSERT_EQ(b.height, unsigned(boxH));
        const Ink ink = inkOf(b);
        // Each aligned rendering is compared with the free one, whose ink starts at the text's own
        // origin, so only the shift is measured.
        EXPECT_EQ(ink.left, free.left + c.dx) << std::hex << c.align;
        EXPECT_EQ(ink.top, free.top + c.dy) << std::hex << c.align;
        // The ink keeps its width, which shows the text is moved rather than scaled or clipped.
        EXPECT_EQ(ink.right - ink.left, free.right - free.left) << std::hex << c.align;
    }
}

TEST_F(TextRenderTest, CentredLinesAreCentredOneByOne) {
    const float wide = width("mmmmmm"), narrow = width("mm");
    const CCTextBitmap b = render("mmmmmm\nmm", 0, 0, 0x33);
    // With a free box the bitmap is as wide as the widest line.
    EXPECT_EQ(b.width, unsigned(wide));
    // The second line's ink starts half the difference further in than the first line's.
    const unsigned half = b.height / 2;
    CCTextBitmap top, bottom;
    top.width = bottom.width = b.width;
    top.height = half;
    bottom.height = b.height - half;
    top.data.reset(new unsigned char[size_t(top.width) * top.height * 4]);
    bottom.data.reset(new unsigned char[size_t(bottom.width) * bottom.height * 4]);
    std::memcpy(top.data.get(), b.data.get(), size_t(b.width) * half * 4);
    std::memcpy(bottom.data.get(), b.data.get() + size_t(b.width) * half * 4,
                size_t(b.width) * bottom.height * 4);
    // If wide were 90.6 and narrow 30.2, the second line would start floor(60.4 / 2) = 30 pixels
    // further in.
    EXPECT_EQ(inkOf(bottom).left - inkOf(top).left, int(std::floor((wide - narrow) / 2)));
}

TEST_F(TextRenderTest, TextWiderThanTheBoxWrapsAtWordEnds) {
    const std::string text = "mmm mmm mmm mmm mmm";
    // The box fits two words with 2 pixels spare but not a third, so each line holds two words and
    // keeps the space after them.
    const float box = width("mmm mmm") + 2;
    const std::vector<std::string> lines = wrap(text, box);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "mmm mmm ");
    EXPECT_EQ(lines[1], "mmm mmm ");
    EXPECT_EQ(lines[2], "mmm");

    const CCTextBitmap b = render(text.c_str(), int(box), 0, 0x11);
    EXPECT_EQ(b.width, unsigned(box));
    EXPECT_EQ(b.height, unsigned(3 * lineHeight()));
    EXPECT_EQ(inkBands(b), 3);
    // No ink crosses the box's right edge.
    EXPECT_LE(inkOf(b).right, int(box));
}

// Many breaks in one paragraph: every break lands right after a word, no earlier than needed
// (the next word would not fit), and nothing of the text is lost or moved.
TEST_F(TextRenderTest, ManyBreaksLandWhereTheWordsEnd) {
    const std::string text =
        "The quick brown fox jumps over the lazy dog, then runs away. Is it fast? Yes! It is "
        "very-very fast=true and keeps going until the end of this rather long line of text.";
    // Three box widths give short, middling and long lines over the same text.
    for (float box : {60.0f, 120.0f, 210.0f}) {
        std::vector<CCTextLine> raw;
        const std::vector<std::string> lines = wrap(text, box, &raw);
        ASSERT_GT(lines.size(), 2u) << box;
        EXPECT_EQ(joined(lines), text) << box;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(raw[i].width, box) << box << " line " << i << " '" << lines[i] << "'";
            // No line starts with a space, because each space stays at the end of the line before
            // it.
            EXPECT_NE(lines[i].front(), ' ') << box << " line " << i;
            if (i + 1 == lines.size()) break;
            const std::string& next = lines[i + 1];
            // A line that ends in none of these break characters was cut inside a word.
            if (std::strchr("!?.,-= ", lines[i].back()) == nullptr) {
                // Cut inside a word only when the word alone is wider than the box.
                EXPECT_EQ(lines[i].find_first_of("!?.,-= "), std::string::npos)
                    << box << " '" << lines[i] << "'";
                // Such a cut is as late as it can be: the next character added would overflow the
                // box.
                EXPECT_GT(width(lines[i] + next.substr(0, 1)), box) << box << " '" << lines[i] << "'";
                continue;
            }
            // Greedy: the next word (up to and including its break character) would not have fitted.
            const size_t wordEnd = next.find_first_of("!?.,-= ");
            const std::string word = next.substr(0, wordEnd == std::string::npos ? next.size() : wordEnd + 1);
            EXPECT_GT(width(trimmed(lines[i] + word)), box)
                << box << " line " << i << " '" << lines[i] << "'";
        }
    }
}

TEST_F(TextRenderTest, LongWordsAreSplitAlsoAfterAnEarlierBreak) {
    // A 40-letter word is far wider than the 50-pixel box, so it must be split into several
    // pieces.
    const std::string word(40, 'm');
    const float box = 50;
    // The long word appears alone, after a short word, and between short words, so splitting must
    // also work after an ordinary break.
    for (const std::string& text : {word, "mm " + word, word + " mm " + word}) {
        const std::vector<std::string> lines = wrap(text, box);
        EXPECT_EQ(joined(lines), text);
        ASSERT_GT(lines.size(), 3u) << text;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Each line, without its trailing spaces, fits the box, and none is empty.
            EXPECT_LE(width(trimmed(lines[i])), box) << text << " line " << i;
            EXPECT_FALSE(lines[i].empty()) << text << " line " << i;
            // A line cut inside a word is full: one more character would overflow.
            if (i + 1 < lines.size() && lines[i].back() == 'm') {
                EXPECT_GT(width(lines[i] + "m"), box) << text << " line " << i;
            }
        }
    }
    // A character wider than the box stays alone on its line rather than vanishing.
    EXPECT_EQ(wrap("mmm", 3), (std::vector<std::string>{"m", "m", "m"}));
}

TEST_F(TextRenderTest, PunctuationStaysWithItsWord) {
    const struct {
        const char *text, *first, *second;
    } cases[] = {{"Hello,world", "Hello,", "world"},
                 {"well-known", "well-", "known"},
                 {"Why?Because", "Why?", "Because"}};
    for (const auto& c : cases) {
        // The box is one pixel wider than the longer part, so the break falls right after the
        // punctuation, which stays on the first line.
        const float box = std::max(width(c.first), width(c.second)) + 1;
        EXPECT_EQ(wrap(c.text, box), (std::vector<std::string>{c.first, c.second}));
    }
}

TEST_F(TextRenderTest, ExplicitLineBreaks) {
    const float h = lineHeight();
    const struct {
        const char* text;
        int lines, inked;
    } cases[] = {
        {"mmm\nmmm", 2, 2}, {"mmm\r\nmmm", 2, 2}, {"mmm\rmmm", 2, 2}, {"mmm\n\nmmm", 3, 2}, {"mmm\n", 2, 1},
    };
    for (const auto& c : cases) {
        // A box of 0 sets no width limit here, so only the explicit breaks split the text.
        EXPECT_EQ(wrap(c.text, 0).size(), size_t(c.lines)) << c.text;
        const CCTextBitmap b = render(c.text, 0, 0);
        // The height is the line count times the line height, cut to an integer.
        EXPECT_EQ(b.height, unsigned(c.lines * h)) << c.text;
        EXPECT_EQ(b.width, unsigned(width("mmm"))) << c.text;
        EXPECT_EQ(inkBands(b), c.inked) << c.text;
    }
    // A line break starts the measuring afresh: both lines fit the box, so nothing more is broken.
    const float box = width("mmm mmm");
    // The box fits "mmm mmm" exactly, so each segment between explicit breaks fits on one line.
    EXPECT_EQ(wrap("mmm mmm\nmmm mmm", box), (std::vector<std::string>{"mmm mmm", "mmm mmm"}));
}

TEST_F(TextRenderTest, OversizedOrNegativeRequestsAreRefusedWithALogLine) {
    const struct {
        const char* text;
        int boxWidth, boxHeight, size;
    } cases[] = {
        {"mmm", 0, 0, 0},
        {"mmm", 0, 0, -12},
        {"mmm", 0, 0, 100000},
        {"mmm", -1, 0, kSize},
        {"mmm", 0, -1, kSize},
        {"mmm", 100000, 0, kSize},
        {"mmm", 0, 70000, kSize},
        {"mmmmmmmm", 0, 0, 4096},             // over 16384 pixels wide
        {"m\nm\nm\nm\nm\nm", 4000, 0, 4000},  // sides fit, the pixel count does not
    };
    for (const auto& c : cases) {
        CCTextBitmap b;
        // Refusals are logged on standard output, so it is captured around each call.
        testing::internal::CaptureStdout();
        const bool ok = renderer.render(c.text, c.boxWidth, c.boxHeight, 0x33, kFamily, c.size, b);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok) << c.boxWidth << "x" << c.boxHeight << " size " << c.size;
        EXPECT_EQ(b.data, nullptr);
        EXPECT_NE(log.find("refused"), std::string::npos) << log;
    }
    // The renderer is still usable afterwards.
    EXPECT_EQ(render("mmm", 0, 0).width, unsigned(width("mmm")));
}

TEST_F(TextRenderTest, MalformedUTF8DrawsReplacementsInsteadOfFailing) {
    // Invalid and truncated UTF-8 sequences sit around 'm' and a space; each is drawn as a
    // replacement glyph, not rejected.
    const char text[] = "m\xff\xc3 \xe2\x82";
    const CCTextBitmap b = render(text, 0, 0);
    // Being wider than "m " shows the bad bytes took up room of their own.
    EXPECT_GT(b.width, unsigned(width("m ")));
    EXPECT_TRUE(inkOf(b).any);
    // Multi-byte characters count as one character each when wrapping.
    EXPECT_EQ(wrap("\xc3\xa9\xc3\xa9 \xc3\xa9", width("\xc3\xa9\xc3\xa9") + 1),
              (std::vector<std::string>{"\xc3\xa9\xc3\xa9 ", "\xc3\xa9"}));
}

TEST_F(TextRenderTest, ImageFromTextIsTheRenderedBitmapWithTextFlags) {
    CCImage* image = new CCImage();
    const unsigned char pixel[4] = {1, 2, 3, 4};
    // The image is first filled from a one-pixel raw buffer, so it holds data of its own before
    // the text replaces it.
    ASSERT_TRUE(image->initWithRawData(pixel, 4, 1, 1, 16));

    ASSERT_TRUE(image->initWithString("mmm", 200, 0, CCImage::kAlignTopRight, kFamily, kSize));
    // kAlignTopRight must draw exactly what the renderer draws with 0x12.
    const CCTextBitmap expected = render("mmm", 200, 0, 0x12);
    ASSERT_EQ(image->getWidth(), expected.width);
    ASSERT_EQ(image->getHeight(), expected.height);
    EXPECT_EQ(
        std::memcmp(image->getData(), expected.data.get(), size_t(expected.width) * expected.height * 4), 0);
    EXPECT_EQ(image->getBitsPerComponent(), 8);
    EXPECT_TRUE(image->hasAlpha());
    EXPECT_TRUE(image->isPremultipliedAlpha());

    // A failed rendering leaves the image as it was.
    testing::internal::CaptureStdout();
    // Each of these fails: empty text, a negative width, a 70000-pixel width and size 0. The image
    // keeps the earlier text bitmap.
    EXPECT_FALSE(image->initWithString("", 0, 0, CCImage::kAlignCenter, kFamily, kSize));
    EXPECT_FALSE(image->initWithString("mmm", -4, 0, CCImage::kAlignCenter, kFamily, kSize));
    EXPECT_FALSE(image->initWithString("mmm", 70000, 0, CCImage::kAlignCenter, kFamily, kSize));
    EXPECT_FALSE(image->initWithString("mmm", 0, 0, CCImage::kAlignCenter, kFamily, 0));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(image->getWidth(), expected.width);
    EXPECT_EQ(
        std::memcmp(image->getData(), expected.data.get(), size_t(expected.width) * expected.height * 4), 0);
    // The log names the cause, the word negative, and the oversized value itself.
    EXPECT_NE(log.find("negative"), std::string::npos) << log;
    EXPECT_NE(log.find("70000"), std::string::npos) << log;
    image->release();
}

}  // namespace
}  // namespace tarra
