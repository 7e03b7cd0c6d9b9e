#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LabelTest.h"
#include "base/CCArray.h"
#include "labels/CCLabelBMFont.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/ccGLStateCache.h"
#include "sprites/CCSprite.h"

using namespace tarra;
using tarra_test::Rgba;

namespace {

// test.fnt, in pixels: line height 32; A is 10 wide with advance 11, B 9 wide with x offset 1 and
// advance 8, the blank advances 6, W is 40 wide; both letters start 4 below the line top and are
// 12 high; the pair A, B kerns by -2.
class BMFontLabelTest : public tarra_test::LabelTest {
protected:
    CCLabelBMFont* label(const char* text, float width = -1,
                         CCTextAlignment alignment = kCCTextAlignmentLeft) {
        CCLabelBMFont* l = CCLabelBMFont::create(text, "test.fnt", width, alignment);
        EXPECT_NE(l, nullptr);
        return l;
    }
    static CCSprite* glyph(CCLabelBMFont* l, int index) {
        auto* s = static_cast<CCSprite*>(l->getChildByTag(index));
        EXPECT_NE(s, nullptr) << "no glyph " << index;
        return s;
    }
    static float x(CCLabelBMFont* l, int index) { return glyph(l, index)->getPosition().x; }
    static float y(CCLabelBMFont* l, int index) { return glyph(l, index)->getPosition().y; }
    static std::string display(CCLabelBMFont* l) {
        const std::vector<unsigned short>& units = l->getDisplayString();
        return std::string(units.begin(), units.end());
    }
    static void expectSize(CCLabelBMFont* l, float w, float h) {
        EXPECT_FLOAT_EQ(l->getContentSize().width, w);
        EXPECT_FLOAT_EQ(l->getContentSize().height, h);
    }
};

TEST_F(BMFontLabelTest, PenKerningAndContentSize) {
    CCLabelBMFont* ab = label("AB");
    // A's centre: offset 0 + half its width; B: pen 11 + offset 1 + 4.5 - 2 for the kerning.
    EXPECT_FLOAT_EQ(x(ab, 0), 5.0f);
    EXPECT_FLOAT_EQ(x(ab, 1), 14.5f);
    // y: line top 32, 4 down to the glyph top, half the 12-pixel height.
    EXPECT_FLOAT_EQ(y(ab, 0), 22.0f);
    // The pen ends at 11 + 8 - 2; B drawn one wider than its advance widens the label.
    expectSize(ab, 18.0f, 32.0f);
    EXPECT_TRUE(ab->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));

    CCLabelBMFont* ba = label("BA");
    EXPECT_FLOAT_EQ(x(ba, 1), 13.0f);  // no kerning for B, A
    expectSize(ba, 19.0f, 32.0f);
}

TEST_F(BMFontLabelTest, LineFeedsAndMissingCharacters) {
    // The longest pen run is A's 11, plus B drawn one wider than its advance.
    CCLabelBMFont* two = label("A\nB");
    expectSize(two, 12.0f, 64.0f);
    EXPECT_FLOAT_EQ(y(two, 0), 54.0f);
    // B starts the second line at pen 0, still kerned against the A that ended the first.
    EXPECT_FLOAT_EQ(x(two, 2), 3.5f);
    EXPECT_FLOAT_EQ(y(two, 2), 22.0f);
    EXPECT_EQ(two->getChildByTag(1), nullptr);

    expectSize(label("A\n"), 11.0f, 32.0f);  // a final line feed adds no line

    CCLabelBMFont* missing = label("zz");
    expectSize(missing, 0.0f, 32.0f);
    EXPECT_EQ(missing->getChildrenCount(), 0u);

    // A character the font lacks takes no room.
    CCLabelBMFont* between = label("AzA");
    EXPECT_FLOAT_EQ(x(between, 2), 16.0f);
}

TEST_F(BMFontLabelTest, WrappingAtBlanks) {
    // Right edges: A 10, A 21, blank, A 38, A 49.
    CCLabelBMFont* l = label("AA AA", 40);
    EXPECT_EQ(display(l), "AA\nAA");
    EXPECT_STREQ(l->getString(), "AA AA");
    expectSize(l, 22.0f, 64.0f);
    EXPECT_FLOAT_EQ(x(l, 3), 5.0f);  // the wrapped word starts its line at pen 0

    // An explicit line feed restarts the measure.
    EXPECT_EQ(display(label("AA\nAA AA", 40)), "AA\nAA\nAA");
    // Wide enough: untouched.
    EXPECT_EQ(display(label("AA AA", 60)), "AA AA");
}

TEST_F(BMFontLabelTest, WrappingInsideWords) {
    struct Case {
        const char* text;
        float width;
        bool withoutSpace;
        const char* expected;
    };
    const Case cases[] = {
        {"AAAAAA", 30, false, "AAAAAA"},     // one word wider than the width stays whole
        {"AAAAAA", 30, true, "AA\nAA\nAA"},  // broken before the first glyph that crosses
        {"AA AAAA", 30, true, "AA \nAA\nAA"},
        {"WW", 30, true, "W\nW"},  // a glyph wider than the width gets a line of its own
        {"WWW", 10, false, "WWW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CCLabelBMFont* l = label(c.text, c.width);
        l->setLineBreakWithoutSpace(c.withoutSpace);
        EXPECT_EQ(display(l), c.expected);
    }
}

TEST_F(BMFontLabelTest, AlignmentWithinTheLongestLine) {
    // Left-aligned centres: A 5; B 3.5 (kerned against A), 11.5, 19.5. Line widths (last centre
    // plus half its width): "A" 10, "BBB" 24; content width 22 + 1 = 23.
    CCLabelBMFont* centred = label("A\nBBB", -1, kCCTextAlignmentCenter);
    EXPECT_FLOAT_EQ(x(centred, 0), 5.0f + (11.5f - 5.0f));
    EXPECT_FLOAT_EQ(x(centred, 2), 3.5f + (11.5f - 12.0f));
    CCLabelBMFont* right = label("A\nBBB", -1, kCCTextAlignmentRight);
    EXPECT_FLOAT_EQ(x(right, 0), 5.0f + 13.0f);
    EXPECT_FLOAT_EQ(x(right, 4), 19.5f - 1.0f);

    // Changing the alignment lays out again from scratch.
    right->setAlignment(kCCTextAlignmentLeft);
    EXPECT_FLOAT_EQ(x(right, 0), 5.0f);
    // A line of missing characters only is passed over; the next line still aligns (11 - 10).
    CCLabelBMFont* odd = label("zz\nA", -1, kCCTextAlignmentRight);
    EXPECT_FLOAT_EQ(x(odd, 3), 6.0f);
}

TEST_F(BMFontLabelTest, ScaleRewrapsOnlyThroughTheOneValueSetters) {
    // "A A": the second A's right edge is 27, inside 30 until the label is drawn twice as wide.
    CCLabelBMFont* l = label("A A", 30);
    EXPECT_EQ(display(l), "A A");
    l->setScale(2.0f, 2.0f);
    EXPECT_EQ(display(l), "A A");
    l->setScale(2.0f);
    EXPECT_EQ(display(l), "A\nA");
    l->setScaleX(1.0f);
    EXPECT_EQ(display(l), "A A");
}

TEST_F(BMFontLabelTest, GlyphsAreReusedAndAnEmptyTextKeepsTheSize) {
    CCLabelBMFont* l = label("ABAB");
    CCNode* first = l->getChildByTag(0);
    l->setString("BA");
    EXPECT_EQ(l->getChildByTag(0), first);
    EXPECT_EQ(l->getChildrenCount(), 4u);
    EXPECT_FALSE(l->getChildByTag(3)->isVisible());
    EXPECT_EQ(l->getTextureAtlas()->getTotalQuads(), 4u);

    const CCSize before = l->getContentSize();
    l->setString("");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(l->getChildByTag(i)->isVisible());
    EXPECT_TRUE(l->getContentSize().equals(before));
    l->setString(nullptr);
    EXPECT_STREQ(l->getString(), "");
}

TEST_F(BMFontLabelTest, ColourCascadesToTheGlyphs) {
    CCLabelBMFont* l = label("AB");
    l->setColor(ccc3(255, 0, 0));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(ccc3BEqual(glyph(l, i)->getDisplayedColor(), ccc3(255, 0, 0)));
    l->setOpacity(128);
    EXPECT_EQ(glyph(l, 0)->getDisplayedOpacity(), 128);
    EXPECT_FALSE(l->isCascadeColorEnabled());  // answers false whatever is stored

    l->setCascadeColorEnabled(false);
    l->setColor(ccc3(0, 0, 255));
    EXPECT_TRUE(ccc3BEqual(glyph(l, 0)->getDisplayedColor(), ccc3(255, 0, 0)));
    // New glyph sprites take the label's colour.
    l->setString("ABA");
    EXPECT_TRUE(ccc3BEqual(glyph(l, 2)->getDisplayedColor(), ccc3(0, 0, 255)));
}

TEST_F(BMFontLabelTest, ALabelDrawsItsGlyphsInOneCall) {
    CCLabelBMFont* l = label("AB\nW", -1, kCCTextAlignmentCenter);
    l->setAnchorPoint(CCPointZero);
    l->setPosition(CCPoint(100, 100));
    l->setColor(ccc3(0, 255, 0));
    const unsigned int before = g_uNumberOfDraws;
    l->visit();
    EXPECT_EQ(g_uNumberOfDraws - before, 1u);
    // W fills the lower line from x 0 to 40 and y 16 to 28; A and B (19 wide) are centred above
    // it, from x 10.5, y 48 to 60.
    EXPECT_TRUE(pixelNear(120, 122, Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(115, 154, Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(125, 154, Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(105, 154, Rgba{0, 0, 0, 0}));  // left of the centred upper line
    EXPECT_TRUE(pixelNear(120, 140, Rgba{0, 0, 0, 0}));  // between the lines
}

TEST_F(BMFontLabelTest, TheGamesFontRendersItsTitle) {
    const std::string font = TARRA_FIXTURES_DIR "/../../resources/fonts/arial-unicode-26.fnt";
    CCLabelBMFont* l = CCLabelBMFont::create("Tarravel 123", font.c_str());
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->getConfiguration()->glyphCount(), 95u);
    l->setAnchorPoint(CCPointZero);
    l->setPosition(CCPoint(200, 300));
    l->visit();

    const CCSize size = l->getContentSize();
    ASSERT_GT(size.width, 100.0f);
    const int w = int(size.width) + 40;
    const int h = int(size.height) + 40;
    std::vector<unsigned char> pixels(size_t(w) * h * 4);
    glReadPixels(180, 280, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto lit = [&](int px, int py) {
        return pixels[(size_t(py - 280) * w + size_t(px - 180)) * 4 + 3] > 128;
    };
    auto litIn = [&](float left, float right) {
        int count = 0;
        for (int px = int(left); px < int(right); ++px)
            for (int py = 300; py < 300 + int(size.height); ++py) count += lit(px, py);
        return count;
    };

    // Every visible glyph leaves ink in its own column span; nothing is drawn beyond the label's
    // box but the few pixels glyphs with negative offsets reach out.
    const char* text = "Tarravel 123";
    for (int i = 0; text[i]; ++i) {
        if (text[i] == ' ') continue;
        CCSprite* g = glyph(l, i);
        const float half = g->getContentSize().width / 2;
        EXPECT_GT(litIn(200 + g->getPosition().x - half, 200 + g->getPosition().x + half), 10) << text[i];
    }
    int outside = 0;
    for (int px = 180; px < 180 + w; ++px) {
        for (int py = 280; py < 280 + h; ++py) {
            const bool inside = px >= 196 && px < 204 + size.width && py >= 296 && py < 304 + size.height;
            if (!inside) outside += lit(px, py);
        }
    }
    EXPECT_EQ(outside, 0);
    // The blank between the word and the number stays clear.
    const float wordEnd = 200 + glyph(l, 7)->getPosition().x + glyph(l, 7)->getContentSize().width / 2;
    const float numberStart = 200 + glyph(l, 9)->getPosition().x - glyph(l, 9)->getContentSize().width / 2;
    ASSERT_GT(numberStart - wordEnd, 2.0f);
    EXPECT_EQ(litIn(wordEnd + 1, numberStart - 1), 0);
}

TEST_F(BMFontLabelTest, FontChangesAndLabelsWithoutFont) {
    CCLabelBMFont* l = label("AB");
    const std::string log = tarra_test::capturedLog([&] { l->setFntFile("no-such.fnt"); });
    EXPECT_STREQ(l->getFntFile(), "test.fnt");
    EXPECT_NE(log.find("no-such.fnt: the font did not load; the label keeps its font"), std::string::npos)
        << log;
    l->setFntFile("twopages.fnt");
    EXPECT_STREQ(l->getFntFile(), "twopages.fnt");
    EXPECT_EQ(l->getConfiguration(), FNTConfigLoadFile("twopages.fnt"));

    CCLabelBMFont* empty = CCLabelBMFont::create();
    ASSERT_NE(empty, nullptr);
    empty->setString("AB");
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    CCLabelBMFont* noText = CCLabelBMFont::create(nullptr, "test.fnt");
    ASSERT_NE(noText, nullptr);
    EXPECT_EQ(noText->getChildrenCount(), 0u);
}

}  // namespace
