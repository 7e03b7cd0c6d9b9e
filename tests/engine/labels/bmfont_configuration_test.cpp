/*
 * Checks how font description files are read into CCBMFontConfiguration objects, both through
 * FNTConfigLoadFile, which keeps one object per name it is given, and through
 * CCBMFontConfiguration::create. The fixture fonts test.fnt, crlf.fnt and twopages.fnt are loaded
 * by bare name or by labelFixture path. Other fonts are written by writeFont into a per-test
 * TempDir and loaded by full path. Lenient cases expect one glyph and an atlas path next to the
 * font. Malformed cases expect null from both the loader and CCLabelBMFont::create, with log
 * lines, read through capturedLog, that name the file and the reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "LabelTest.h"
#include "TempDir.h"
#include "base/CCString.h"
#include "director/CCDirector.h"
#include "labels/CCBMFontConfiguration.h"
#include "labels/CCLabelBMFont.h"

using namespace tarra;
using tarra_test::capturedLog;
using tarra_test::labelFixture;

namespace {

// The start of a one-page font and one glyph line, for fonts written by the tests.
const char* const kHead =
    "common lineHeight=32 base=26 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"test.png\"\n";
// Glyph 65 ('A') at the page origin, 10 by 12 with advance 11; the lenient cases below expect
// exactly this rect and advance back.
const char* const kGlyph = "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=11 page=0\n";

// Adds a temporary folder to the label fixture so that a font written earlier in a test can be
// loaded again by its path later in the same test.
class BMFontConfigurationTest : public tarra_test::LabelTest {
protected:
    // Writes text to a file of the test's temporary folder and returns its path.
    std::string writeFont(const std::string& name, const std::string& text) const {
        // Records a failure but does not stop the test when the folder could not be made; the
        // write is still attempted.
        EXPECT_TRUE(folder.made());
        return folder.write(name, text);
    }

    // Const, yet writeFont still writes through it; its path is joined with file names by
    // operator/ wherever a full path is expected.
    const tarra_test::TempDir folder;
};

TEST_F(BMFontConfigurationTest, TheFixtureFontReadsEveryLineKind) {
    // The result is cached under the exact string passed, here the bare name.
    CCBMFontConfiguration* config = FNTConfigLoadFile("test.fnt");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->m_nCommonHeight, 32);
    // The padding line lists 1,2,3,4 as top, right, bottom, left.
    EXPECT_EQ(config->m_tPadding.top, 1);
    EXPECT_EQ(config->m_tPadding.right, 2);
    EXPECT_EQ(config->m_tPadding.bottom, 3);
    EXPECT_EQ(config->m_tPadding.left, 4);
    // Loaded by bare name, the font path has no folder part, so the atlas name is the page file
    // exactly as the page line gives it.
    EXPECT_EQ(std::string(config->getAtlasName()), std::string("test.png"));
    EXPECT_EQ(config->getCharacterSet()->size(), 4u);  // "chars count" is not a glyph line

    const _BMFontDef* b = config->fontDefForCharacter('B');
    ASSERT_NE(b, nullptr);
    // B's char line gives x 10, y 0, width 9, height 12.
    EXPECT_TRUE(b->rect.equals(CCRect(10, 0, 9, 12)));
    EXPECT_EQ(b->xOffset, 1);
    EXPECT_EQ(b->yOffset, 4);
    EXPECT_EQ(b->xAdvance, 8);
    // A character with no char line gives null rather than a default glyph.
    EXPECT_EQ(config->fontDefForCharacter('Z'), nullptr);

    // The key puts the first character in the high 16 bits and the second in the low: A=65, B=66
    // gives 0x00410042, the pair whose kerning line gives -2.
    EXPECT_EQ(config->kerningAmountForKey((65u << 16) | 66u), -2);
    // The reversed pair B, A has no kerning line, so the lookup answers 0 instead of failing.
    EXPECT_EQ(config->kerningAmountForKey(ccBMFontKerningKey(66, 65)), 0);

    const std::string description = config->description()->getCString();
    // Only the tail of the description is pinned, so it is matched as a substring; the spelling
    // must match the output character for character.
    EXPECT_NE(description.find("Glphys:4 Kernings:1 | Image = test.png>"), std::string::npos) << description;
}

TEST_F(BMFontConfigurationTest, LineEndsAndRepeatedPages) {
    CCBMFontConfiguration* crlf = FNTConfigLoadFile("crlf.fnt");
    ASSERT_NE(crlf, nullptr);
    EXPECT_EQ(crlf->m_nCommonHeight, 32);
    // Carriage returns must not end up inside values: the counts and the kerning amount match
    // test.fnt.
    EXPECT_EQ(crlf->glyphCount(), 4u);
    EXPECT_EQ(crlf->kerningAmountForKey(ccBMFontKerningKey('A', 'B')), -2);  // the amount ends the line
    EXPECT_EQ(std::string(crlf->getAtlasName()), "test.png");

    // A font with more than one page line still reports test.png as its atlas name.
    CCBMFontConfiguration* twoPages = FNTConfigLoadFile("twopages.fnt");
    ASSERT_NE(twoPages, nullptr);
    EXPECT_EQ(std::string(twoPages->getAtlasName()), "test.png");

    // The page image sits beside the font file as it was named.
    CCBMFontConfiguration* byPath = FNTConfigLoadFile(labelFixture("test.fnt").c_str());
    ASSERT_NE(byPath, nullptr);
    // Given a full path, the atlas name takes the font's folder in front of the page file.
    EXPECT_EQ(std::string(byPath->getAtlasName()), labelFixture("test.png"));
}

TEST_F(BMFontConfigurationTest, TheCacheKeepsOneConfigurationPerNameUntilRemoved) {
    CCBMFontConfiguration* first = FNTConfigLoadFile("test.fnt");
    ASSERT_NE(first, nullptr);
    // Retained so that the pointer stays usable after the purge below drops the cache's reference.
    first->retain();
    // Same name, same object: the second load is served from the cache.
    EXPECT_EQ(FNTConfigLoadFile("test.fnt"), first);
    // Another name for the same file is another configuration.
    EXPECT_NE(FNTConfigLoadFile(labelFixture("test.fnt").c_str()), first);

    // Empties the configuration cache, so the next load reads the file again into a new object.
    CCLabelBMFont::purgeCachedData();
    CCBMFontConfiguration* again = FNTConfigLoadFile("test.fnt");
    EXPECT_NE(again, first);
    EXPECT_EQ(first->glyphCount(), 4u);  // a label holding the old one can still use it
    // Balances the retain above.
    first->release();

    // The director's cache purge drops the font configurations too.
    again->retain();
    CCDirector::sharedDirector()->purgeCachedData();
    CCBMFontConfiguration* afterPurge = FNTConfigLoadFile("test.fnt");
    EXPECT_NE(afterPurge, again);
    again->release();
    ASSERT_NE(afterPurge, nullptr);
    EXPECT_EQ(afterPurge->glyphCount(), 4u);

    // A failed load is not cached: the file is tried again once it exists.
    const std::string path = folder / "appears_later.fnt";
    // The file does not exist yet, so this load fails; capturedLog keeps its error text out of the
    // test output.
    capturedLog([&] { EXPECT_EQ(FNTConfigLoadFile(path.c_str()), nullptr); });
    // A single common line is enough for the load to succeed.
    writeFont("appears_later.fnt", "common lineHeight=20\n");
    CCBMFontConfiguration* later = FNTConfigLoadFile(path.c_str());
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->m_nCommonHeight, 20);
}

TEST_F(BMFontConfigurationTest, AFileWithoutRecognisedLinesIsAnEmptyFont) {
    // A kernings count, a blank line, an indented char line and free text: the parser skips each
    // of them without reading any data.
    const std::string path = writeFont("nothing.fnt", "kernings count=0\n\n  char id=65\nhello\n");
    CCBMFontConfiguration* config = CCBMFontConfiguration::create(path.c_str());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->glyphCount(), 0u);
    EXPECT_EQ(config->kerningCount(), 0u);
    EXPECT_EQ(config->m_nCommonHeight, 0);
    // With no page line the atlas name is an empty string, not null.
    EXPECT_STREQ(config->getAtlasName(), "");
    EXPECT_TRUE(config->getCharacterSet()->empty());

    // Without a page image no label can show it.
    std::string log = capturedLog([&] { EXPECT_EQ(CCLabelBMFont::create("A", path.c_str()), nullptr); });
    // The configuration loaded, yet the label fails when it tries to load the empty atlas name as
    // an image.
    EXPECT_NE(log.find("nothing.fnt: cannot load the page image"), std::string::npos) << log;
}

// Counts, page numbers and page sizes are not checked: such fonts load with every glyph given.
TEST_F(BMFontConfigurationTest, CountsPagesAndPageSizesChangeNothing) {
    // Copied into std::string so that the cases can build their text with +.
    const std::string head = kHead;
    const std::string glyph = kGlyph;
    struct Case {
        const char* name;
        std::string text;
        CCRect rect;  // of glyph 65
        unsigned int kernings;
    };
    const Case cases[] = {
        {"more_chars_announced.fnt", head + "chars count=3\n" + glyph, CCRect(0, 0, 10, 12), 0},
        {"more_kernings_announced.fnt",
         head + glyph + "kernings count=2\nkerning first=65 second=65 amount=1\n", CCRect(0, 0, 10, 12), 1},
        {"huge_counts.fnt", head + "chars count=99999999999\n" + glyph + "kernings count=x\n",
         CCRect(0, 0, 10, 12), 0},
        {"glyph_page_beyond_count.fnt",
         head + "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=11 page=1\n",
         CCRect(0, 0, 10, 12), 0},
        {"glyph_page_unreadable.fnt",
         head + "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=11 page=two\n",
         CCRect(0, 0, 10, 12), 0},
        {"page_id_beyond_count.fnt",
         "common lineHeight=32 scaleW=64 scaleH=64 pages=1\npage id=3 file=\"test.png\"\n" + glyph,
         CCRect(0, 0, 10, 12), 0},
        {"page_id_negative.fnt", "common lineHeight=32\npage id=-1 file=\"test.png\"\n" + glyph,
         CCRect(0, 0, 10, 12), 0},
        {"page_id_large.fnt", "common lineHeight=32\npage id=2000000 file=\"test.png\"\n" + glyph,
         CCRect(0, 0, 10, 12), 0},
        {"page_id_beyond_long.fnt",
         "common lineHeight=32\npage id=+99999999999999999999 file=\"test.png\"\n" + glyph,
         CCRect(0, 0, 10, 12), 0},
        {"padding_unused_and_wide.fnt",
         "info face=\"T\" padding=100000,-100000,2147483647,-2147483648\n" + head + glyph,
         CCRect(0, 0, 10, 12), 0},
        {"glyph_outside_page.fnt",
         head + "char id=65 x=60 y=70 width=10 height=12 xoffset=0 yoffset=4 xadvance=11\n",
         CCRect(60, 70, 10, 12), 0},
        {"huge_pages.fnt",
         "common lineHeight=32 scaleW=100000 scaleH=-1 pages=4294967296\npage id=0 file=\"test.png\"\n" +
             glyph,
         CCRect(0, 0, 10, 12), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFont(c.name, c.text);
        CCBMFontConfiguration* config = nullptr;
        // Loads may log warnings but must not fail; the log is shown only when the assertion below
        // fails.
        const std::string log = capturedLog([&] { config = FNTConfigLoadFile(path.c_str()); });
        ASSERT_NE(config, nullptr) << log;
        EXPECT_EQ(config->glyphCount(), 1u);
        EXPECT_EQ(config->kerningCount(), c.kernings);
        // Every case declares lineHeight=32, even those that replace kHead.
        EXPECT_EQ(config->m_nCommonHeight, 32);
        // Every case has a page line naming test.png, so the atlas name is that file inside the
        // temporary folder.
        EXPECT_STREQ(config->getAtlasName(), (folder / "test.png").c_str());
        const _BMFontDef* a = config->fontDefForCharacter('A');
        ASSERT_NE(a, nullptr);
        // The rect is kept as written even when it lies outside the page, as with x 60, y 70 on a
        // 64-pixel page.
        EXPECT_TRUE(a->rect.equals(c.rect));
        EXPECT_EQ(a->xAdvance, 11);
    }
}

TEST_F(BMFontConfigurationTest, MalformedFontsGiveNullAndSayWhy) {
    const std::string head = kHead;
    const std::string glyph = kGlyph;
    // The fixture font cut off in the middle of its second glyph line.
    std::ifstream fixture(labelFixture("test.fnt"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
    // Keeps three characters past the start of the match, so the file ends on "hei", a key with no
    // value, inside the sixth line.
    const std::string cutOff = whole.substr(0, whole.find("height=12 xoffset=1") + 3);
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"cut_in_line.fnt", head + "char id=65 x=0 y=0 wid", ":3: a value is missing"},
        {"cut_off.fnt", cutOff, ":6: a value is missing"},
        {"bad_number.fnt", head + "char id=65 x=ten y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=11\n",
         ":3: a number is malformed"},
        {"trailing_text.fnt",
         head + "char id=65 x=0 y=0 width=10 height=12px xoffset=0 yoffset=4 xadvance=11\n",
         ":3: a number is malformed"},
        {"negative_id.fnt", head + "char id=-1 x=0 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=11\n",
         "out of range"},
        {"short_overflow.fnt",
         head + "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=40000\n",
         ":3: a number is malformed or out of range"},
        {"bad_kerning.fnt", head + glyph + "kerning first=65 second=B amount=-2\n",
         ":4: a number is malformed"},
        {"huge_line_height.fnt", "common lineHeight=2147483647\n",
         ":1: a number is malformed or out of range"},
        {"huge_rect.fnt", "char id=65 x=0 y=0 width=1e30 height=12 xoffset=0 yoffset=4 xadvance=11\n",
         ":1: a number is malformed or out of range"},
        {"unquoted_page.fnt", "page id=0 file=\"test.png\n", ":1: the page file name is not quoted"},
        {"escaping_page.fnt", "page id=0 file=\"../sprites/sheet.png\"\n", "leaves the resource folders"},
        {"bad_padding.fnt", "info face=\"T\" padding=1,2,3\n", ":1: the padding needs four numbers"},
        {"padding_beyond_int.fnt", "info face=\"T\" padding=0,0,0,2147483648\n",
         ":1: a padding number is malformed"},
        {"page_id_word.fnt", "page id=first file=\"test.png\"\n", ":1: the page id is not a number"},
        {"page_id_sign_only.fnt", "page id=- file=\"test.png\"\n", ":1: the page id is not a number"},
        {"page_id_empty.fnt", "page id= file=\"test.png\"\n", ":1: the page id is not a number"},
        {"page_id_trailing.fnt", "page id=1a file=\"test.png\"\n", ":1: the page id is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFont(c.name, c.text);
        const std::string log = capturedLog([&] {
            // The loader and the label must both give null for every case.
            EXPECT_EQ(FNTConfigLoadFile(path.c_str()), nullptr);
            EXPECT_EQ(CCLabelBMFont::create("A", path.c_str()), nullptr);
        });
        // Each case must log its file name, its own reason, and a closing line saying no label is
        // made from the font.
        EXPECT_NE(log.find(c.name), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find(std::string(c.name) + ": the font did not load; labels using it are not made"),
                  std::string::npos)
            << log;
    }

    // A name that resolves to no file fails at the read, before any line is parsed.
    const std::string log = capturedLog([] { EXPECT_EQ(FNTConfigLoadFile("no-such-font.fnt"), nullptr); });
    EXPECT_NE(log.find("no-such-font.fnt: cannot read"), std::string::npos) << log;
}

}  // namespace
