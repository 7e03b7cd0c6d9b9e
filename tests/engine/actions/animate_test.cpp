/*
 * Tests CCAnimate on a RecordingSprite that logs every frame set on it. The frames are four 8x8
 * pieces cut from one sheet texture, plus a larger start frame. Tests call update with a progress
 * value directly, so the frame shown depends only on t and on each frame's share of delay units
 * within a loop. shownSinceLast maps the logged frames back to their indices by rect, which also
 * works for the copies made by reverse and copy. The last two tests cover CCTargetedAction, which
 * runs its inner action on a forced target rather than on the node it was started on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../sprites/SpriteTest.h"
#include "ProbeAction.h"
#include "actions/CCAnimate.h"
#include "actions/CCCardinalSplineTo.h"
#include "actions/CCPointArray.h"
#include "actions/CCTargetedAction.h"
#include "base/CCArray.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCAnimation.h"
#include "sprites/CCAnimationFrame.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"

using namespace tarra;
using tarra_test::ProgressAction;
using tarra_test::spriteFixture;

namespace {

// A sprite that records every frame it is asked to show.
class RecordingSprite : public CCSprite {
public:
    static RecordingSprite* create(CCSpriteFrame* frame) {
        auto* sprite = new RecordingSprite();
        sprite->initWithSpriteFrame(frame);
        sprite->autorelease();
        // Clearing after init leaves the list holding only frames shown after creation.
        sprite->shown.clear();
        return sprite;
    }
    void setDisplayFrame(CCSpriteFrame* frame) override {
        shown.push_back(frame);
        CCSprite::setDisplayFrame(frame);
    }
    std::vector<CCSpriteFrame*> shown;
};

class AnimateTest : public tarra_test::SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        CCTexture2D* texture =
            CCTextureCache::sharedTextureCache()->addImage(spriteFixture("sheet.png").c_str());
        for (int i = 0; i < 4; ++i)
            frames.push_back(CCSpriteFrame::createWithTexture(texture, CCRect(8.0f * i, 0, 8, 8)));
        startFrame = CCSpriteFrame::createWithTexture(texture, CCRect(0, 8, 16, 16));
        sprite = RecordingSprite::create(startFrame);
    }

    // Frames 0..n-1 with the given delay units, 0.1 s per unit.
    CCAnimation* animationOf(const std::vector<float>& units, unsigned int loops = 1) {
        CCArray* animationFrames = CCArray::create();
        for (size_t i = 0; i < units.size(); ++i) {
            // The array retains each frame on add and the local reference is released, so the
            // array becomes the sole owner. The duration is the sum of the units times 0.1, times
            // the loop count.
            auto* frame = new CCAnimationFrame();
            frame->initWithSpriteFrame(frames[i], units[i], nullptr);
            animationFrames->addObject(frame);
            frame->release();
        }
        return CCAnimation::create(animationFrames, 0.1f, loops);
    }

    // The indices of the frames shown since the last call.
    std::vector<int> shownSinceLast() {
        std::vector<int> indices;
        for (CCSpriteFrame* frame : sprite->shown) {
            // A frame that matches none of the four rects, such as startFrame, is recorded as -1.
            int index = -1;
            for (size_t i = 0; i < frames.size(); ++i) {
                if (frame->getRect().equals(frames[i]->getRect())) index = int(i);
            }
            indices.push_back(index);
        }
        sprite->shown.clear();
        return indices;
    }

    std::vector<CCSpriteFrame*> frames;
    CCSpriteFrame* startFrame = nullptr;
    RecordingSprite* sprite = nullptr;
};

using Shown = std::vector<int>;

}  // namespace

TEST_F(AnimateTest, ShowsEachFrameOnceItsShareOfTheLoopHasPassed) {
    CCAnimate* animate = CCAnimate::create(animationOf({1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    animate->start(sprite);
    animate->update(0.0f);
    EXPECT_EQ(shownSinceLast(), Shown{0});
    animate->update(0.2f);
    EXPECT_EQ(shownSinceLast(), Shown{});
    // One update may cover several frames; they are shown in order.
    animate->update(0.5f);
    EXPECT_EQ(shownSinceLast(), (Shown{1, 2}));
    animate->update(1.0f);
    EXPECT_EQ(shownSinceLast(), Shown{3});
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[3]));
}

TEST_F(AnimateTest, UnevenDelayUnitsSplitTheLoopByTheirSums) {
    CCAnimate* animate = CCAnimate::create(animationOf({1, 2, 1}));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    animate->start(sprite);
    const struct {
        float t;
        Shown shown;
    } steps[] = {{0.0f, {0}}, {0.24f, {}}, {0.25f, {1}}, {0.74f, {}}, {0.75f, {2}}, {1.0f, {}}};
    for (const auto& s : steps) {
        animate->update(s.t);
        EXPECT_EQ(shownSinceLast(), s.shown) << "t = " << s.t;
    }
}

TEST_F(AnimateTest, LoopsStartOverFromTheFirstFrame) {
    CCAnimate* animate = CCAnimate::create(animationOf({1, 1, 1, 1}, 2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    animate->start(sprite);
    animate->update(0.0f);
    // With 2 loops, 0.45 is 0.9 of the first loop. Together with the frame shown at 0, that gives
    // frames 0 to 3.
    animate->update(0.45f);
    EXPECT_EQ(shownSinceLast(), (Shown{0, 1, 2, 3}));
    animate->update(0.5f);
    EXPECT_EQ(shownSinceLast(), Shown{0});
    // 0.75 is halfway through the second loop, so frames 1 and 2 begin.
    animate->update(0.75f);
    EXPECT_EQ(shownSinceLast(), (Shown{1, 2}));
    // The end runs the last loop out instead of starting a third.
    animate->update(1.0f);
    EXPECT_EQ(shownSinceLast(), Shown{3});

    // Starting again plays from the first frame.
    animate->start(sprite);
    animate->update(0.0f);
    EXPECT_EQ(shownSinceLast(), Shown{0});
}

TEST_F(AnimateTest, StopPutsBackTheOriginalFrameOnlyWhenAsked) {
    for (bool restore : {true, false}) {
        sprite->setDisplayFrame(startFrame);
        CCAnimation* animation = animationOf({1, 1});
        // Both settings run with the same sprite, which is put back on startFrame at the top of
        // each pass.
        animation->setRestoreOriginalFrame(restore);
        CCAnimate* animate = CCAnimate::create(animation);
        animate->start(sprite);
        animate->update(0.6f);
        ASSERT_TRUE(sprite->isFrameDisplayed(frames[1]));
        // Stopped before its end, as when removed early.
        animate->stop();
        EXPECT_EQ(sprite->isFrameDisplayed(startFrame), restore) << "restore " << restore;
        EXPECT_EQ(sprite->isFrameDisplayed(frames[1]), !restore) << "restore " << restore;
    }
}

TEST_F(AnimateTest, ReverseShowsCopiesOfTheFramesLastToFirst) {
    CCAnimation* animation = animationOf({1, 2, 3}, 3);
    animation->setRestoreOriginalFrame(true);
    auto* reversed = static_cast<CCAnimate*>(CCAnimate::create(animation)->reverse());
    ASSERT_NE(reversed, nullptr);
    CCAnimation* backwards = reversed->getAnimation();
    EXPECT_NE(backwards, animation);
    EXPECT_FLOAT_EQ(backwards->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(backwards->getLoops(), 3u);
    EXPECT_TRUE(backwards->getRestoreOriginalFrame());
    // 3 loops of 6 units at 0.1 seconds each give 1.8.
    EXPECT_FLOAT_EQ(reversed->getDuration(), 1.8f);
    ASSERT_EQ(backwards->getFrames()->count(), 3u);
    for (unsigned int i = 0; i < 3; ++i) {
        auto* frame = static_cast<CCAnimationFrame*>(backwards->getFrames()->objectAtIndex(i));
        auto* original = static_cast<CCAnimationFrame*>(animation->getFrames()->objectAtIndex(2 - i));
        EXPECT_NE(frame, original);
        EXPECT_FLOAT_EQ(frame->getDelayUnits(), original->getDelayUnits());
    }
    reversed->start(sprite);
    reversed->update(0.0f);
    // 0.75 of the first loop: the frames of 3 and 2 units have begun, the last one not yet.
    reversed->update(0.25f);
    EXPECT_EQ(shownSinceLast(), (Shown{2, 1}));
}

TEST_F(AnimateTest, CopyPlaysACopyOfTheAnimation) {
    CCAnimation* animation = animationOf({1, 1, 1, 1}, 2);
    CCAnimate* animate = CCAnimate::create(animation);
    animate->setTag(3);
    auto* copy = static_cast<CCAnimate*>(animate->copy());
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_NE(copy->getAnimation(), animation);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.8f);
    copy->start(sprite);
    copy->update(0.0f);
    // 0.3 of two loops is 0.6 of the first loop, which is past the starts at 0, 0.25 and 0.5.
    copy->update(0.3f);
    EXPECT_EQ(shownSinceLast(), (Shown{0, 1, 2}));
    copy->release();
}

TEST_F(AnimateTest, AnimationWithoutDurationShowsNothing) {
    // With zero delay units the total duration is 0, yet a CCAnimate is still created.
    CCAnimate* animate = CCAnimate::create(animationOf({0, 0}));
    ASSERT_NE(animate, nullptr);
    animate->start(sprite);
    for (float t : {0.0f, 0.5f, 1.0f}) animate->update(t);
    EXPECT_EQ(shownSinceLast(), Shown{});
    EXPECT_EQ(CCAnimate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, TargetedActionDrivesItsForcedTarget) {
    CCNode* runner = CCNode::create();
    runner->setPosition(CCPoint(5, 5));
    CCNode* other = CCNode::create();
    CCPointArray* path = CCPointArray::create(0);
    path->addPoint(CCPoint(0, 0));
    path->addPoint(CCPoint(100, 0));
    CCTargetedAction* targeted =
        CCTargetedAction::create(other, CCCardinalSplineTo::create(2.0f, path, 1.0f));
    EXPECT_FLOAT_EQ(targeted->getDuration(), 2.0f);
    EXPECT_EQ(targeted->getForcedTarget(), other);

    targeted->start(runner);
    EXPECT_EQ(targeted->getTarget(), runner);
    targeted->step(0.0f);
    // The spline from x = 0 to x = 100 over 2 seconds reaches 50 after one second. The step before
    // it is the first tick.
    targeted->step(1.0f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 50.0f);
    targeted->step(1.0f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 100.0f);
    EXPECT_TRUE(targeted->isDone());
    // The runner is only the nominal target: the spline moves only the forced target.
    EXPECT_EQ(runner->getPosition().x, 5.0f);
    EXPECT_EQ(runner->getPosition().y, 5.0f);
    EXPECT_EQ(targeted->reverse(), nullptr);
}

TEST_F(AnimateTest, TargetedActionStopsOnlyItsInnerActionAndCopiesIt) {
    CCNode* runner = CCNode::create();
    CCNode* other = CCNode::create();
    ProgressAction* inner = ProgressAction::create(1.0f);
    CCTargetedAction* targeted = CCTargetedAction::create(other, inner);
    targeted->start(runner);
    EXPECT_EQ(inner->getTarget(), other);
    // update passes t to the inner action unchanged.
    targeted->update(0.25f);
    EXPECT_EQ(inner->progress, std::vector<float>{0.25f});
    targeted->stop();
    EXPECT_EQ(inner->getTarget(), nullptr);
    // stop stops only the inner action, so targeted keeps runner as its target.
    EXPECT_EQ(targeted->getTarget(), runner);

    auto* copy = static_cast<CCTargetedAction*>(targeted->copy());
    EXPECT_EQ(copy->getForcedTarget(), other);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
    copy->release();

    CCNode* third = CCNode::create();
    targeted->setForcedTarget(third);
    // Starting again uses the new forced target, which the inner action takes on.
    targeted->start(runner);
    EXPECT_EQ(inner->getTarget(), third);
    // A null forced target or a null inner action makes create return null.
    EXPECT_EQ(CCTargetedAction::create(nullptr, inner), nullptr);
    EXPECT_EQ(CCTargetedAction::create(other, nullptr), nullptr);
}
