/*
 * Exercises the atlas text reader through readAtlas and Atlas_readAtlasFile: page settings, region
 * texture coordinates, optional split and pad lines, and rejection of malformed or out-of-range
 * input. Most tests first create a FakePageTextures, whose created and disposed counters track the
 * page textures a read makes and releases. The test that resolves image paths installs its own
 * callbacks with AtlasPage_setTextureFunctions and clears them at the end. A failed read is
 * expected to return nullptr and release every texture it had made, and file reads report faults
 * on stdout, which the tests capture.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkeletonTestSupport.h"
#include "platform/CCCommon.h"

namespace skeleton_test {
namespace {

// Page lines shared by the test pages; with repeat none both wrap modes read as 0.
const char* const kPageHeader = "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";

// Builds one region entry with fixed numbers, xy 100, 50 and size 30, 10, so the texture
// coordinates expected below follow from the page size; only the name and the rotate value vary.
std::string region(const char* name, const char* rotate = "false") {
    return std::string(name) + "\n  rotate: " + rotate +
           "\n  xy: 100, 50\n  size: 30, 10\n  orig: 32, 12\n  offset: 1, 2\n  index: 3\n";
}

TEST(SkeletonAtlas, PagesRegionsAndTextureCoordinates) {
    FakePageTextures textures;
    // Mixes LF and CRLF line endings and pads region c's name with spaces, so the reader must
    // strip both; region c has a split line but no pad line.
    const std::string text =
        std::string("one.png\n") + kPageHeader + region("a", "true") +
        "\r\ntwo.png\r\n  format: Alpha\r\n  filter: MipMap,Nearest\r\n  repeat: xy\r\n" + region("b") +
        "  c  \r\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n"
        "  split: 1, 2, 3, 4\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n";
    AtlasPtr atlas = readAtlas(text, "dir");
    ASSERT_NE(atlas, nullptr);
    // One texture per page.
    EXPECT_EQ(textures.created, 2);

    const AtlasPage* one = atlas->pages;
    const AtlasPage* two = one->next;
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->next, nullptr);
    EXPECT_STREQ(one->name, "one.png");
    EXPECT_EQ(one->format, ATLAS_RGBA8888);
    EXPECT_EQ(one->minFilter, ATLAS_LINEAR);
    EXPECT_EQ(one->uWrap, 0);
    EXPECT_EQ(one->vWrap, 0);
    EXPECT_STREQ(two->name, "two.png");
    EXPECT_EQ(two->format, ATLAS_ALPHA);
    EXPECT_EQ(two->minFilter, ATLAS_MIPMAP_LINEAR_LINEAR);  // "MipMap" matches the last name it begins
    EXPECT_EQ(two->magFilter, ATLAS_NEAREST);
    EXPECT_EQ(two->uWrap, ATLAS_REPEAT);
    EXPECT_EQ(two->vWrap, ATLAS_CLAMPTOEDGE);

    const AtlasRegion* a = Atlas_findRegion(atlas.get(), "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->page, one);
    EXPECT_TRUE(a->rotate);
    // Region a is rotated, so it spans its height along u and its width along v: u = 100/256, u2 =
    // (100 + 10)/256 = 0.4296875, v = 50/128, v2 = (50 + 30)/128 = 0.625.
    EXPECT_FLOAT_EQ(a->u, 0.390625f);
    EXPECT_FLOAT_EQ(a->v, 0.390625f);
    EXPECT_FLOAT_EQ(a->u2, 0.4296875f);
    EXPECT_FLOAT_EQ(a->v2, 0.625f);
    EXPECT_EQ(a->originalWidth, 32);
    EXPECT_EQ(a->originalHeight, 12);
    EXPECT_EQ(a->offsetX, 1);
    EXPECT_EQ(a->offsetY, 2);
    EXPECT_EQ(a->index, 3);
    EXPECT_EQ(a->splits, nullptr);

    const AtlasRegion* b = Atlas_findRegion(atlas.get(), "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->page, two);
    EXPECT_FALSE(b->rotate);
    // Not rotated, so width goes along u and height along v: u2 = (100 + 30)/256 and v2 = (50 +
    // 10)/128.
    EXPECT_FLOAT_EQ(b->u2, 130.0f / 256);
    EXPECT_FLOAT_EQ(b->v2, 60.0f / 128);

    const AtlasRegion* c = Atlas_findRegion(atlas.get(), "c");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->splits, nullptr);
    EXPECT_EQ(c->splits[0], 1);
    EXPECT_EQ(c->splits[3], 4);
    // A split line without a pad line leaves pads null.
    EXPECT_EQ(c->pads, nullptr);
    EXPECT_EQ(c->originalWidth, 8);
    EXPECT_EQ(Atlas_findRegion(atlas.get(), "C"), nullptr);  // names are case-sensitive

    atlas.reset();
    // Destroying the atlas disposes both page textures.
    EXPECT_EQ(textures.disposed, 2);
}

TEST(SkeletonAtlas, ValueQuirks) {
    FakePageTextures textures;
    struct Case {
        const char* rotate;
        const char* repeat;
        bool rotated;
        int uWrap, vWrap;
    };
    // Each row pairs a rotate value and a repeat value with the rotation flag and the uWrap, vWrap
    // pair the reader is expected to give.
    const Case cases[] = {
        {"", "n", true, 0, 0},           // an empty value equals every word, "n" is a prefix of "none"
        {"t", "x", true, 2, 1},          // x repeats along u only
        {"true", "y", true, 1, 2},       // y repeats along v only
        {"false", "both", false, 2, 2},  // anything else repeats along both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotate);
        const std::string text = std::string("p.png\nformat: RGB565\nfilter: Linear,Linear\nrepeat: ") +
                                 c.repeat + "\n" + region("r", c.rotate);
        AtlasPtr atlas = readAtlas(text);
        ASSERT_NE(atlas, nullptr);
        // The page holds a single region, so atlas->regions is the one just written.
        EXPECT_EQ(atlas->regions->rotate != 0, c.rotated);
        EXPECT_EQ(atlas->pages->uWrap, c.uWrap);
        EXPECT_EQ(atlas->pages->vWrap, c.vWrap);
    }
}

TEST(SkeletonAtlas, SplitsAndPadsComeBeforeTheOriginalSize) {
    FakePageTextures textures;
    // Split and pad sit between size and orig; orig must still be read correctly after them.
    const std::string text = std::string("p.png\n") + kPageHeader +
                             "r\nrotate: false\nxy: 0, 0\nsize: 8, 8\nsplit: 1, 2, 3, 4\npad: 5, 6, 7, 8\n"
                             "orig: 9, 10\noffset: 0, 0\nindex: 0\n";
    AtlasPtr atlas = readAtlas(text);
    ASSERT_NE(atlas, nullptr);
    const AtlasRegion* r = atlas->regions;
    ASSERT_NE(r->pads, nullptr);
    EXPECT_EQ(r->pads[0], 5);
    EXPECT_EQ(r->pads[3], 8);
    EXPECT_EQ(r->originalWidth, 9);
    EXPECT_EQ(r->originalHeight, 10);
}

TEST(SkeletonAtlas, MalformedTextIsRejectedWhole) {
    FakePageTextures textures;
    const std::string page = std::string("p.png\n") + kPageHeader;
    const std::string good = region("r");
    // Each text fails at a different stage: a missing region field, a line without a colon, too
    // few values, a cut-off page header, or a page image that cannot be loaded.
    const std::string cases[] = {
        page + good.substr(0, good.rfind("  index")),          // last index line missing
        page + "r\n  rotate false\n  xy: 0, 0\n",              // no colon
        page + "r\n  rotate: false\n  xy: 0\n  size: 1, 1\n",  // one value where two are needed
        "p.png\nformat: RGBA8888\n",                           // page cut short
        "missing.png\n" + std::string(kPageHeader) + good,     // the page image cannot be loaded
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Counters are reset per case so the balance check covers this read only.
        textures.created = textures.disposed = 0;
        EXPECT_EQ(readAtlas(text), nullptr);
        EXPECT_EQ(textures.created, textures.disposed);  // textures made before the fault are released
    }
}

// Position plus size must stay an int; values are capped at the int range when read, so text
// like "xy: 2147483647, 0" with "size: 1, 1" would otherwise overflow.
TEST(SkeletonAtlas, RegionsReachingBeyondTheIntRangeAreRejected) {
    FakePageTextures textures;
    struct Case {
        const char* rotate;
        const char* xy;
        const char* size;
    };
    const Case cases[] = {
        {"false", "2147483647, 0", "1, 1"},    // x + width
        {"false", "0, 2147483647", "1, 1"},    // y + height
        {"true", "2147483647, 0", "0, 1"},     // rotated: x + height
        {"true", "0, 2147483647", "1, 0"},     // rotated: y + width
        {"false", "99999999999, 0", "5, 5"},   // capped at the largest int
        {"false", "-2147483648, 0", "-1, 0"},  // below the smallest int
        {"false", "-99999999999, 0", "-99999999999, 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xy) + " / " + c.size);
        const std::string text = std::string("p.png\n") + kPageHeader + "far\n  rotate: " + c.rotate +
                                 "\n  xy: " + c.xy + "\n  size: " + c.size +
                                 "\n  orig: 1, 1\n  offset: 0, 0\n  index: -1\n";
        // Stdout is captured so the rejection message can be checked for the region's name.
        testing::internal::CaptureStdout();
        AtlasPtr atlas = readAtlas(text);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(atlas, nullptr);
        EXPECT_NE(log.find("region far lies outside the integer range"), std::string::npos) << log;
    }
    // The largest region that still fits is read.
    const std::string edge = std::string("p.png\n") + kPageHeader +
                             "edge\n  rotate: false\n  xy: 2147483646, 0\n  size: 1, 2147483647\n"
                             "  orig: 1, 1\n  offset: 0, 0\n  index: -1\n";
    AtlasPtr atlas = readAtlas(edge);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->regions->x, 2147483646);
}

// Holds the path handed to the load callback; a captureless lambda cannot keep state, so it goes
// in a static member.
struct Seen {
    static inline std::string path;
};

TEST(SkeletonAtlas, FilesResolveImagesNextToTheAtlas) {
    // Replaces the fake textures with a callback that records the image path and makes every page
    // 64 x 64.
    AtlasPage_setTextureFunctions(
        [](AtlasPage* page, const char* path) {
            Seen::path = path;
            page->width = page->height = 64;
        },
        [](AtlasPage*) {});
    struct Case {
        const char* dir;
        const char* image;
    };
    // The expected paths add a / only when the directory does not already end in / or \, and an
    // empty directory leaves the bare image name.
    const Case cases[] = {{"", "p.png"}, {"/", "/p.png"}, {"a/b", "a/b/p.png"}, {"a\\", "a\\p.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        AtlasPtr atlas = readAtlas(std::string("p.png\n") + kPageHeader + region("r"), c.dir);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(Seen::path, c.image);
    }

    // The callback runs for each page and overwrites the recorded path, so after this read it is
    // the fixture's page2.png, resolved in the atlas file's directory.
    AtlasPtr fromFile(Atlas_readAtlasFile(fixture("hero.atlas").c_str()));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(Seen::path, fixture("page2.png"));
    EXPECT_NE(Atlas_findRegion(fromFile.get(), "blue"), nullptr);
    // Clears the callbacks installed above so later tests do not run them.
    AtlasPage_setTextureFunctions(nullptr, nullptr);
}

TEST(SkeletonAtlas, UnreadableOrMalformedFilesAreLogged) {
    FakePageTextures textures;
    testing::internal::CaptureStdout();
    // One file does not exist and one is malformed; both reads return nullptr and each logs a line
    // that starts with its file name.
    AtlasPtr missing(Atlas_readAtlasFile(fixture("absent.atlas").c_str()));
    AtlasPtr malformed(Atlas_readAtlasFile(fixture("missing_page.atlas").c_str()));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(malformed, nullptr);
    EXPECT_NE(log.find("absent.atlas: the file cannot be read"), std::string::npos) << log;
    EXPECT_NE(log.find("missing_page.atlas: malformed"), std::string::npos) << log;
}

}  // namespace
}  // namespace skeleton_test
