// Flip actions need a sprite, and a sprite needs a GL context.
#include <gtest/gtest.h>

#include "../sprites/SpriteTest.h"
#include "actions/CCFlipX.h"
#include "actions/CCFlipY.h"
#include "actions/CCSequence.h"
#include "scene/CCNode.h"
#include "sprites/CCSprite.h"

using namespace tarra;

namespace {

class FlipTest : public tarra_test::SpriteTest {
protected:
    // Drives an action through one full life by hand: start binds it to the target, step(0.0f)
    // applies an instant action's effect at once, and stop detaches it, so the same action object
    // can be run again later on another target.
    static void perform(CCFiniteTimeAction* action, CCNode* target) {
        action->start(target);
        action->step(0.0f);
        action->stop();
    }
};

TEST_F(FlipTest, FlipsSetTheSpritesFlagsAndTheirReversesUndoThem) {
    CCSprite* sprite = CCSprite::create();
    ASSERT_NE(sprite, nullptr);
    CCFlipX* flipX = CCFlipX::create(true);
    CCFlipY* flipY = CCFlipY::create(true);
    perform(flipX, sprite);
    perform(flipY, sprite);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->isFlipY());
    // The reverse of a flip carries the negated flag, so running both reverses after both flips
    // clears each flag again.
    perform(CCSequence::create(flipX->reverse(), flipY->reverse(), nullptr), sprite);
    EXPECT_FALSE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());

    // Any other node is left alone.
    perform(flipX, CCNode::create());
}

}  // namespace
