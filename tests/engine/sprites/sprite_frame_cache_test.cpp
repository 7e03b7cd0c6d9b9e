/*
 * Tests loading sprite sheet plists into the shared sprite frame cache: the sheet formats,
 * aliases, which sheets count as already loaded, removal by name, texture, file or use, the
 * content scale factor and malformed input. ExpectedFrame holds a frame's pixel rect, rotation,
 * offset and original size, and expectFrame compares a cached frame with one of them and with the
 * sheet texture. Every sheet fixture describes frames of sheet.png. Malformed input is judged by
 * the cache's stdout log, collected with capturedLog, and a second anonymous namespace at the end
 * checks that a missing frame name is logged once per run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "SpriteTest.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;
using tarra_test::spriteFixture;

namespace {

struct ExpectedFrame {
    const char* name;
    CCRect rect;
    bool rotated;
    CCPoint offset;
    CCSize originalSize;
};

const ExpectedFrame kQuad = {"quad.png", CCRect(0, 0, 16, 16), false, CCPoint(0, 0), CCSize(16, 16)};
// The frame is trimmed: its 16 x 8 rect comes from a 20 x 12 original, shifted by (1, -1).
const ExpectedFrame kTrimmed = {"trimmed.png", CCRect(16, 0, 16, 8), false, CCPoint(1, -1), CCSize(20, 12)};
const ExpectedFrame kRotated = {"rotated.png", CCRect(0, 16, 16, 32), true, CCPoint(0, 0), CCSize(16, 32)};

// Point and pixel rects are both compared with the same values, which holds only at the content
// scale factor of 1 the fixture sets.
void expectFrame(CCSpriteFrame* frame, const ExpectedFrame& e, CCTexture2D* texture) {
    ASSERT_NE(frame, nullptr) << e.name;
    EXPECT_TRUE(frame->getRectInPixels().equals(e.rect)) << e.name;
    EXPECT_TRUE(frame->getRect().equals(e.rect)) << e.name;
    EXPECT_EQ(frame->isRotated(), e.rotated) << e.name;
    EXPECT_TRUE(frame->getOffsetInPixels().equals(e.offset)) << e.name;
    EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(e.originalSize)) << e.name;
    EXPECT_EQ(frame->getTexture(), texture) << e.name;
}

class SpriteFrameCacheTest : public tarra_test::SpriteTest {
protected:
    CCSpriteFrameCache* cache() { return CCSpriteFrameCache::sharedSpriteFrameCache(); }
    CCSpriteFrame* frame(const char* name) { return cache()->spriteFrameByName(name); }
    // The texture cache is expected to return the same texture for the same path, so this compares
    // equal to the texture frames were loaded with.
    CCTexture2D* sheetTexture() {
        return CCTextureCache::sharedTextureCache()->addImage(spriteFixture("sheet.png").c_str());
    }
    void load(const char* plist) { cache()->addSpriteFramesWithFile(spriteFixture(plist).c_str()); }
};

TEST_F(SpriteFrameCacheTest, EveryFormatGivesTheSameFrames) {
    struct Case {
        const char* plist;
        bool hasRotated;
    };
    // sheet0 to sheet3 and sheet.plist are expected to describe the same two frames; only sheet2
    // and sheet3 add rotated.png.
    const Case cases[] = {{"sheet0.plist", false},
                          {"sheet1.plist", false},
                          {"sheet2.plist", true},
                          {"sheet3.plist", true},
                          {"sheet.plist", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plist);
        // Purged for each case, since a name already cached would be kept from the earlier sheet.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        load(c.plist);
        expectFrame(frame("quad.png"), kQuad, sheetTexture());
        expectFrame(frame("trimmed.png"), kTrimmed, sheetTexture());
        if (c.hasRotated) {
            expectFrame(frame("rotated.png"), kRotated, sheetTexture());
        } else {
            EXPECT_EQ(frame("rotated.png"), nullptr);
        }
    }
}

TEST_F(SpriteFrameCacheTest, AliasesResolveToTheirFrame) {
    load("sheet3.plist");
    // sheet3 gives quad.png two aliases and rotated.png one; each alias returns the frame object
    // itself.
    EXPECT_EQ(frame("square"), frame("quad.png"));
    EXPECT_EQ(frame("box"), frame("quad.png"));
    EXPECT_EQ(frame("turned"), frame("rotated.png"));
    EXPECT_EQ(frame("nothing"), nullptr);

    // Removing through an alias removes the frame; the alias then finds nothing.
    cache()->removeSpriteFrameByName("box");
    EXPECT_EQ(frame("quad.png"), nullptr);
    EXPECT_EQ(frame("square"), nullptr);
    // Only quad.png and its aliases go; rotated.png and its alias stay.
    EXPECT_NE(frame("turned"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ASheetIsReadOnceUntilANameIsForgotten) {
    load("sheet1.plist");
    CCSpriteFrame* trimmed = frame("trimmed.png");
    // Retained so the frame survives its removal from the cache and can be put back below.
    trimmed->retain();

    // Removal by texture keeps the sheet recorded, so loading it again reads nothing.
    cache()->removeSpriteFramesFromTexture(sheetTexture());
    EXPECT_EQ(frame("quad.png"), nullptr);
    EXPECT_EQ(frame("trimmed.png"), nullptr);
    load("sheet1.plist");
    EXPECT_EQ(frame("quad.png"), nullptr);

    // Removal by name forgets every sheet: the next load restores the missing frames only.
    cache()->addSpriteFrame(trimmed, "trimmed.png");
    // A name that is not cached still forgets the loaded sheets.
    cache()->removeSpriteFrameByName("no such frame");
    load("sheet1.plist");
    EXPECT_NE(frame("quad.png"), nullptr);
    // The reload fills only the missing quad.png and keeps the frame object already stored under
    // trimmed.png.
    EXPECT_EQ(frame("trimmed.png"), trimmed);
    trimmed->release();
}

TEST_F(SpriteFrameCacheTest, TheFirstSheetToDefineANameKeepsIt) {
    load("sheet1.plist");
    CCSpriteFrame* first = frame("quad.png");
    load("sheet3.plist");
    // sheet3 defines quad.png too, but the frame from sheet1 stays; the new names of sheet3, such
    // as rotated.png, are still added.
    EXPECT_EQ(frame("quad.png"), first);
    EXPECT_NE(frame("rotated.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingBySheetTakesOnlyItsFrames) {
    load("sheet1.plist");
    // A frame on the same texture but added by hand, not by sheet1, so removal by file must not
    // take it.
    CCSpriteFrame* extra = CCSpriteFrame::createWithTexture(sheetTexture(), CCRect(0, 0, 4, 4));
    cache()->addSpriteFrame(extra, "extra");

    cache()->removeSpriteFramesFromFile(spriteFixture("sheet1.plist").c_str());
    EXPECT_EQ(frame("quad.png"), nullptr);
    EXPECT_EQ(frame("trimmed.png"), nullptr);
    EXPECT_EQ(frame("extra"), extra);

    // The sheet's name was forgotten with it, so it loads again.
    load("sheet1.plist");
    EXPECT_NE(frame("quad.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingUnusedFramesKeepsTheRetainedOnes) {
    load("sheet2.plist");
    // The sprite takes rotated.png but does not keep the frame itself, as the comment below notes.
    CCSprite* sprite = CCSprite::createWithSpriteFrameName("rotated.png");
    ASSERT_NE(sprite, nullptr);
    CCSpriteFrame* kept = frame("trimmed.png");
    // Retained here, so this frame is in use beyond the cache and must survive
    // removeUnusedSpriteFrames.
    kept->retain();

    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(frame("quad.png"), nullptr);
    EXPECT_EQ(frame("rotated.png"), nullptr);  // the sprite holds the texture, not the frame
    EXPECT_EQ(frame("trimmed.png"), kept);

    // Something was removed, so the sheet loads again and restores what is missing.
    load("sheet2.plist");
    EXPECT_NE(frame("quad.png"), nullptr);
    EXPECT_EQ(frame("trimmed.png"), kept);
    kept->release();
}

TEST_F(SpriteFrameCacheTest, PurgeGivesAnEmptyCacheAndSpritesKeepTheirImage) {
    load("sheet1.plist");
    CCSprite* sprite = CCSprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    EXPECT_EQ(frame("trimmed.png"), nullptr);
    // The sprite keeps its texture and texture rect after the purge; nothing links it back to the
    // cache.
    EXPECT_EQ(sprite->getTexture(), sheetTexture());
    EXPECT_TRUE(sprite->getTextureRect().equals(CCRect(16, 0, 16, 8)));
}

TEST_F(SpriteFrameCacheTest, PointValuesFollowTheContentScaleFactor) {
    // At a factor of 2, point values are pixel values halved: the rect (16, 0, 16, 8) becomes (8,
    // 0, 8, 4), the offset (1, -1) becomes (0.5, -0.5) and the 20 x 12 original becomes 10 x 6.
    // The fixture sets the factor back to 1 in TearDown.
    tarra_test::ContentScale::set(2.0f);
    load("sheet1.plist");
    CCSpriteFrame* trimmed = frame("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_TRUE(trimmed->getRect().equals(CCRect(8, 0, 8, 4)));
    EXPECT_TRUE(trimmed->getRectInPixels().equals(CCRect(16, 0, 16, 8)));
    EXPECT_TRUE(trimmed->getOffset().equals(CCPoint(0.5f, -0.5f)));
    EXPECT_TRUE(trimmed->getOriginalSize().equals(CCSize(10, 6)));
}

TEST_F(SpriteFrameCacheTest, APlistNameWithoutExtensionTakesTheWholeNameForItsTexture) {
    const std::string dir = testing::TempDir();
    // The plist is copied as "nodot" and the image as "nodot.png", so the texture is only found if
    // ".png" is appended to the whole plist name.
    const std::pair<const char*, const char*> copies[] = {{"sheet.plist", "nodot"},
                                                          {"sheet.png", "nodot.png"}};
    for (const auto& copy : copies) {
        std::ifstream in(spriteFixture(copy.first), std::ios::binary);
        std::ofstream out(dir + copy.second, std::ios::binary);
        // Streaming rdbuf copies the whole file byte for byte.
        out << in.rdbuf();
    }
    cache()->addSpriteFramesWithFile((dir + "nodot").c_str());
    EXPECT_NE(frame("quad.png"), nullptr);
    std::remove((dir + "nodot").c_str());
    std::remove((dir + "nodot.png").c_str());
}

TEST_F(SpriteFrameCacheTest, MalformedSheetsAddNothingAndSayWhy) {
    struct Case {
        const char* plist;
        const char* reason;
    };
    // Each log must name the plist and hold the reason; for the truncated file only its name is
    // required, and a plist that does not exist is reported as a texture that cannot be loaded.
    const Case cases[] = {
        {"bad_format.plist", "unsupported sprite sheet format 7"},
        {"bad_frames_type.plist", "\"frames\" is not a dictionary"},
        {"bad_escape.plist", "leaves the resource folders"},
        {"bad_missing_texture.plist", "cannot load its texture"},
        {"bad_truncated.plist", "bad_truncated.plist"},
        {"no_such_sheet.plist", "cannot load its texture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plist);
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        const std::string log = tarra_test::capturedLog([&] { load(c.plist); });
        EXPECT_EQ(frame("quad.png"), nullptr);
        EXPECT_EQ(frame("trimmed.png"), nullptr);
        EXPECT_NE(log.find(c.plist), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
}

TEST_F(SpriteFrameCacheTest, AMalformedEntryIsSkippedAndTheRestLoads) {
    const std::string log = tarra_test::capturedLog([&] { load("bad_entry_type.plist"); });
    EXPECT_EQ(frame("quad.png"), nullptr);
    // The bad quad.png entry does not stop trimmed.png from loading with all its values.
    expectFrame(frame("trimmed.png"), kTrimmed, sheetTexture());
    EXPECT_NE(log.find("frame \"quad.png\" is not a dictionary"), std::string::npos) << log;
}

}  // namespace

namespace {

// How often the text occurs in the log.
size_t occurrences(const std::string& log, const std::string& text) {
    size_t count = 0;
    // The search resumes after each match, so overlapping occurrences are not counted.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
    return count;
}

// A sheet that lost a frame is noticed once per name, however many sprites ask for it; the log
// lasts the run, so a purge and another sheet do not bring the line back.
TEST_F(SpriteFrameCacheTest, AMissingFrameIsLoggedOncePerName) {
    ccResetMissingSpriteFrameLogForTesting();
    load("sheet1.plist");
    const std::string log = tarra_test::capturedLog([&] {
        for (int i = 0; i < 5; ++i) {
            // Five rounds ask for "once-gone.png" three ways (the creator, init and a direct log
            // call); all of them together must give one line.
            EXPECT_EQ(CCSprite::createWithSpriteFrameName("once-gone.png"), nullptr);
            auto* sprite = new CCSprite();
            EXPECT_FALSE(sprite->initWithSpriteFrameName("once-gone.png"));
            sprite->release();
            EXPECT_EQ(CCSprite::createWithSpriteFrameName("once-also-gone.png"), nullptr);
            ccLogMissingSpriteFrame("once-gone.png");
        }
        // The purge does not clear the record of names already logged.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        EXPECT_EQ(CCSprite::createWithSpriteFrameName("once-gone.png"), nullptr);
        EXPECT_EQ(CCSprite::createWithSpriteFrameName("once-quad.png"), nullptr);  // a name new to the log
    });
    EXPECT_EQ(occurrences(log, "\"once-gone.png\""), 1u) << log;
    EXPECT_EQ(occurrences(log, "\"once-also-gone.png\""), 1u) << log;
    EXPECT_EQ(occurrences(log, "\"once-quad.png\""), 1u) << log;
    // A miss is reported by its name, never as a null frame.
    EXPECT_EQ(occurrences(log, "null frame"), 0u) << log;
}

}  // namespace
