/*
 * Tests that build animations from sprite frames or animation frames, copy them, and read
 * animation plists into the shared animation cache. Each test runs on the SpriteTest fixture, so
 * both the sprite frame cache and the animation cache start empty and are purged afterwards. The
 * plist tests rely on a sheet named under "properties" being loaded into the sprite frame cache
 * before animation entries are matched to frame names. An animation's frames array holds
 * CCAnimationFrame objects, each wrapping a sprite frame with a delay in units, and the duration
 * checked here is total units times delay per unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "SpriteTest.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCAnimation.h"
#include "sprites/CCAnimationCache.h"
#include "sprites/CCAnimationFrame.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;
using tarra_test::spriteFixture;

namespace {

class AnimationTest : public tarra_test::SpriteTest {
protected:
    // Fetched on every call rather than stored, so a test that purges a cache part-way reaches
    // whatever the shared accessor returns afterwards.
    CCAnimationCache* animations() { return CCAnimationCache::sharedAnimationCache(); }
    CCSpriteFrameCache* frames() { return CCSpriteFrameCache::sharedSpriteFrameCache(); }
    // An 8 x 8 frame at the origin of the sheet texture; repeated calls give distinct frame
    // objects on the texture the texture cache returns for that path.
    CCSpriteFrame* newFrame() {
        CCTexture2D* texture =
            CCTextureCache::sharedTextureCache()->addImage(spriteFixture("sheet.png").c_str());
        return CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 8, 8));
    }
    // Elements of getFrames are CCAnimationFrame wrappers, so the sprite frame itself is reached
    // through getSpriteFrame on the result.
    static CCAnimationFrame* frameAt(CCAnimation* animation, unsigned int i) {
        return static_cast<CCAnimationFrame*>(animation->getFrames()->objectAtIndex(i));
    }
};

// Each sprite frame passed to createWithSpriteFrames becomes one animation frame worth exactly one
// delay unit.
TEST_F(AnimationTest, SpriteFramesGiveOneUnitEach) {
    CCArray* spriteFrames = CCArray::create();
    for (int i = 0; i < 36; ++i) spriteFrames->addObject(newFrame());
    CCAnimation* animation = CCAnimation::createWithSpriteFrames(spriteFrames, 0.1f);
    EXPECT_EQ(animation->getFrames()->count(), 36u);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 36.0f);
    // 36 units x 0.1 s per unit = 3.6 s.
    EXPECT_FLOAT_EQ(animation->getDuration(), 3.6f);
    // A new animation plays once and does not restore the original frame unless told to.
    EXPECT_EQ(animation->getLoops(), 1u);
    EXPECT_FALSE(animation->getRestoreOriginalFrame());
    // The animation frame wraps the very sprite frame given, not a copy; the animation-frame
    // creator below behaves differently.
    EXPECT_EQ(frameAt(animation, 35)->getSpriteFrame(), spriteFrames->objectAtIndex(35));

    // A null array, an empty array and the plain creator all give a non-null, empty frames array,
    // so callers can count frames without a null check; 0 units give a duration of 0.
    for (CCAnimation* empty :
         {CCAnimation::createWithSpriteFrames(nullptr, 0.1f),
          CCAnimation::createWithSpriteFrames(CCArray::create(), 0.1f), CCAnimation::create()}) {
        ASSERT_NE(empty->getFrames(), nullptr);
        EXPECT_EQ(empty->getFrames()->count(), 0u);
        EXPECT_FLOAT_EQ(empty->getDuration(), 0.0f);
    }
}

TEST_F(AnimationTest, AnimationFramesAreCopiedAndTheirUnitsSummed) {
    CCArray* source = CCArray::create();
    for (float units : {1.0f, 2.0f, 3.0f}) {
        // Released right after being added, so the array is the only owner of each frame.
        CCAnimationFrame* frame = new CCAnimationFrame();
        frame->initWithSpriteFrame(newFrame(), units, nullptr);
        source->addObject(frame);
        frame->release();
    }
    // Units 1 + 2 + 3 = 6 at 0.5 s per unit give 3.0 s; the 4 is the loop count.
    CCAnimation* animation = CCAnimation::create(source, 0.5f, 4);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 6.0f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 3.0f);
    // create copies each CCAnimationFrame it is given, so the animation does not share them with
    // the source array.
    EXPECT_NE(frameAt(animation, 0), source->objectAtIndex(0));

    animation->setRestoreOriginalFrame(true);
    // The restore flag is set first so the copy can be checked for it; copy hands back an object
    // the test owns, hence the release below.
    CCAnimation* copy = static_cast<CCAnimation*>(animation->copy());
    EXPECT_FLOAT_EQ(copy->getTotalDelayUnits(), 6.0f);
    EXPECT_FLOAT_EQ(copy->getDelayPerUnit(), 0.5f);
    EXPECT_EQ(copy->getLoops(), 4u);
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    for (unsigned int i = 0; i < 3; ++i) {
        // The copy is deep: both the animation frame and the sprite frame inside it are new
        // objects, while the delay units match.
        EXPECT_NE(frameAt(copy, i), frameAt(animation, i));
        EXPECT_NE(frameAt(copy, i)->getSpriteFrame(), frameAt(animation, i)->getSpriteFrame());
        EXPECT_FLOAT_EQ(frameAt(copy, i)->getDelayUnits(), frameAt(animation, i)->getDelayUnits());
    }
    copy->release();

    // Replacing the frames leaves the total as it was.
    animation->setFrames(CCArray::create());
    EXPECT_FLOAT_EQ(animation->getDuration(), 3.0f);
}

// Loading animations1.plist is expected to load the sheet named in its properties first, then
// match each frame name against the sprite frame cache.
TEST_F(AnimationTest, FormatOneDropsUnknownFramesAndEntriesWithoutAny) {
    animations()->addAnimationsWithFile("animations1.plist");
    EXPECT_NE(frames()->spriteFrameByName("rotated.png"), nullptr);  // its sheet was loaded first

    CCAnimation* walk = animations()->animationByName("walk");
    ASSERT_NE(walk, nullptr);
    // Frame names the sheet does not define are dropped, leaving two of the entry's frames.
    ASSERT_EQ(walk->getFrames()->count(), 2u);
    // The animation holds copies of the cached frames.
    EXPECT_TRUE(frameAt(walk, 0)->getSpriteFrame()->getRect().equals(CCRect(0, 0, 16, 16)));
    EXPECT_TRUE(frameAt(walk, 1)->getSpriteFrame()->getRect().equals(CCRect(16, 0, 16, 8)));
    // The delay per unit comes from the file; loops fall back to 1.
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.25f);
    EXPECT_EQ(walk->getLoops(), 1u);
    // In this format an entry left without any known frame is not stored at all, unlike the empty
    // entry of format 2 below.
    EXPECT_EQ(animations()->animationByName("ghost"), nullptr);
}

TEST_F(AnimationTest, FormatTwoReadsUnitsLoopsRestoreAndUserInfo) {
    animations()->addAnimationsWithFile("animations2.plist");

    CCAnimation* spin = animations()->animationByName("spin");
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->getFrames()->count(), 3u);
    EXPECT_FLOAT_EQ(frameAt(spin, 0)->getDelayUnits(), 1.0f);
    EXPECT_FLOAT_EQ(frameAt(spin, 1)->getDelayUnits(), 2.0f);
    EXPECT_FLOAT_EQ(frameAt(spin, 2)->getDelayUnits(), 0.0f);  // no "delayUnits"
    // Total units 1 + 2 + 0 = 3; a frame without "delayUnits" adds nothing.
    EXPECT_FLOAT_EQ(spin->getTotalDelayUnits(), 3.0f);
    EXPECT_FLOAT_EQ(spin->getDelayPerUnit(), 0.5f);
    EXPECT_EQ(spin->getLoops(), 0u);
    EXPECT_TRUE(spin->getRestoreOriginalFrame());
    // Each animation frame can carry its own dictionary from the file; only the first frame's is
    // checked.
    CCDictionary* info = frameAt(spin, 0)->getUserInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->valueForKey("step")->getCString(), "one");

    CCAnimation* idle = animations()->animationByName("idle");
    ASSERT_NE(idle, nullptr);
    // idle has the same values an animation gets by default: one loop and no restore.
    EXPECT_EQ(idle->getLoops(), 1u);
    EXPECT_FALSE(idle->getRestoreOriginalFrame());

    // An entry none of whose frames is cached is kept without frames.
    CCAnimation* empty = animations()->animationByName("empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getFrames()->count(), 0u);
}

// A name stored with addAnimation is replaced when a file later defines the same name.
TEST_F(AnimationTest, TheFileReadLastWinsAName) {
    CCAnimation* mine = CCAnimation::create();
    animations()->addAnimation(mine, "walk");
    animations()->addAnimationsWithFile("animations1.plist");
    EXPECT_NE(animations()->animationByName("walk"), mine);

    // Null and unknown names are ignored and leave "walk" stored.
    animations()->removeAnimationByName(nullptr);
    animations()->removeAnimationByName("not stored");
    EXPECT_NE(animations()->animationByName("walk"), nullptr);
    animations()->removeAnimationByName("walk");
    EXPECT_EQ(animations()->animationByName("walk"), nullptr);

    // After a purge the shared accessor gives an empty cache.
    CCAnimationCache::purgeSharedAnimationCache();
    EXPECT_EQ(animations()->animationByName("spin"), nullptr);
}

TEST_F(AnimationTest, PropertiesDecideWhatIsRead) {
    struct Case {
        const char* what;
        bool withAnimations;
        // The "spritesheets" array is present in every case; only "format" and "animations" vary.
        const char* format;  // null: no "format" key
        bool sheetLoaded;
        bool animationRead;
    };
    const Case cases[] = {
        {"sheets without animations load nothing", false, "1", false, false},
        {"properties without a format load the sheets only", true, nullptr, true, false},
        {"an unknown format loads the sheets only", true, "3", true, false},
        {"format 1", true, "1", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both caches are purged for each case, so a sheet or animation loaded by an earlier case
        // cannot make a later expectation pass.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCAnimationCache::purgeSharedAnimationCache();

        CCDictionary* root = CCDictionary::create();
        CCDictionary* properties = CCDictionary::create();
        // sheet1.plist is found through the fixture search path set up by SpriteTest.
        properties->setObject(CCArray::createWithObject(CCString::create("sheet1.plist")), "spritesheets");
        if (c.format) properties->setObject(CCString::create(c.format), "format");
        root->setObject(properties, "properties");
        if (c.withAnimations) {
            CCDictionary* walk = CCDictionary::create();
            // "walk" names only quad.png, a frame that sheet1 defines, so it is read whenever its
            // format is accepted.
            walk->setObject(CCArray::createWithObject(CCString::create("quad.png")), "frames");
            CCDictionary* all = CCDictionary::create();
            all->setObject(walk, "walk");
            root->setObject(all, "animations");
        }
        // Without an "animations" key not even the sheets are loaded; with one, the sheets load
        // whatever the format, but only format 1 reads the entries.
        animations()->addAnimationsWithDictionary(root);
        EXPECT_EQ(frames()->spriteFrameByName("quad.png") != nullptr, c.sheetLoaded);
        EXPECT_EQ(animations()->animationByName("walk") != nullptr, c.animationRead);
    }
}

TEST_F(AnimationTest, MalformedEntriesAreSkippedWithALogLine) {
    // Loaded directly, so quad.png is cached and the entries fail only because of their own shape.
    frames()->addSpriteFramesWithFile(spriteFixture("sheet1.plist").c_str());
    CCDictionary* all = CCDictionary::create();
    // An entry that is a string and an entry whose "frames" is a string rather than an array are
    // both skipped with the same kind of log line.
    all->setObject(CCString::create("not an entry"), "text");
    CCDictionary* noFrames = CCDictionary::create();
    noFrames->setObject(CCString::create("quad.png"), "frames");
    all->setObject(noFrames, "wrong");
    CCDictionary* root = CCDictionary::create();
    root->setObject(all, "animations");

    // capturedLog collects everything written to stdout while the lambda runs.
    const std::string log = tarra_test::capturedLog([&] { animations()->addAnimationsWithDictionary(root); });
    EXPECT_EQ(animations()->animationByName("text"), nullptr);
    EXPECT_EQ(animations()->animationByName("wrong"), nullptr);
    EXPECT_NE(log.find("animation \"text\" has no \"frames\" array"), std::string::npos) << log;
    EXPECT_NE(log.find("animation \"wrong\" has no \"frames\" array"), std::string::npos) << log;

    // A second dictionary reuses the same animation entries but names a sheet path that climbs a
    // directory; the sheet must be refused, so rotated.png, defined by sheet2 and not by sheet1,
    // stays absent.
    const std::string escape = tarra_test::capturedLog([&] {
        CCDictionary* properties = CCDictionary::create();
        properties->setObject(CCArray::createWithObject(CCString::create("../sprites/sheet2.plist")),
                              "spritesheets");
        CCDictionary* other = CCDictionary::createWithDictionary(root);
        other->setObject(properties, "properties");
        animations()->addAnimationsWithDictionary(other);
    });
    EXPECT_EQ(frames()->spriteFrameByName("rotated.png"), nullptr);
    EXPECT_NE(escape.find("leaves the resource folders"), std::string::npos) << escape;
}

}  // namespace
