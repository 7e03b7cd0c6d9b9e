// The player's one-button control: a tap released on ground jumps with an impulse that grows with
// the time the tap was held; the forward and falling speeds are held within their limits.
#include <cmath>

#include "LevelTest.h"
#include "sprites/CCSprite.h"

using namespace tarra;
using tarravel::Game;

namespace {

class PlayerTest : public game_test::LevelTest {
protected:
    // Holds a tap for the frames, releases it and runs the frame that sees the release; returns
    // the player's upward speed after that frame's physics step.
    float tapAndRelease(int heldFrames) {
        press();
        ticks(heldFrames);
        heldTapTime = Game::GetTapTime();
        release();
        tick();
        return playerBody()->GetLinearVelocity().y;
    }

    // The speed after an impulse (0, j) on the 1 m circle of density 1 and one step of gravity.
    static float speedAfterJump(float impulse) {
        return (impulse / static_cast<float>(M_PI) - 300.0f / 60) / (1 + 0.01f / 60);
    }

    float heldTapTime = 0;
};

struct JumpCase {
    int frames;
    float tapTime;
    float impulse;
};

class JumpTest : public PlayerTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, ATapReleasedOnGroundJumpsOnceWithTheImpulseOfItsLength) {
    const JumpCase& c = GetParam();
    start();
    ASSERT_TRUE(landPlayer());
    sounds.clear();
    float vy = tapAndRelease(c.frames);
    EXPECT_NEAR(heldTapTime, c.tapTime, 1e-5f);
    EXPECT_NEAR(vy, speedAfterJump(c.impulse), 0.05f);
    EXPECT_EQ(Game::GetTapTime(), 0.0f);
    EXPECT_EQ(count("playEffect sfx/slam.caf"), 1);
    tick();  // no second jump follows
    EXPECT_EQ(count("playEffect sfx/slam.caf"), 1);
    EXPECT_LT(playerBody()->GetLinearVelocity().y, vy);
}

// 12 frames of 1/60 s are 0.2 s; 42 frames pass the limit of 0.5 s.
INSTANTIATE_TEST_SUITE_P(TapLengths, JumpTest,
                         ::testing::Values(JumpCase{12, 0.2f, 180}, JumpCase{42, 0.5f, 225}));

TEST_F(PlayerTest, ATapReleasedInTheAirGivesNoImpulseAndIsForgotten) {
    start();
    ASSERT_FALSE(player->IsGrounded());
    float before = playerBody()->GetLinearVelocity().y;
    tapAndRelease(3);
    EXPECT_EQ(count("playEffect sfx/slam.caf"), 0);
    EXPECT_LT(playerBody()->GetLinearVelocity().y, before);
    EXPECT_EQ(Game::GetTapTime(), 0.0f);
}

TEST_F(PlayerTest, SpeedsAreHeldAtTwentyFiveForwardAndFortyDown) {
    start();
    playerBody()->SetLinearVelocity(b2Vec2(10, -55));
    player->ApplyControls();
    b2Vec2 v = playerBody()->GetLinearVelocity();
    EXPECT_FLOAT_EQ(v.x, 25);
    EXPECT_FLOAT_EQ(v.y, -40);
    // While a tap is held the minimum forward speed grows with the tap time.
    press();
    ticks(30);
    playerBody()->SetLinearVelocity(b2Vec2(10, 0));
    player->ApplyControls();
    EXPECT_NEAR(playerBody()->GetLinearVelocity().x, 25 + 25 * Game::GetTapTime(), 1e-4f);
    release();
}

TEST_F(PlayerTest, LandingStartsTheRunWithItsSoundAndLeavingTheGroundShowsTheJumpFrame) {
    start();
    ASSERT_TRUE(landPlayer());
    EXPECT_EQ(count("playEffect sfx/land.caf"), 1);
    EXPECT_GT(player->GetSprite()->numberOfRunningActions(), 0u);
    tapAndRelease(1);
    tick();
    EXPECT_FALSE(player->IsGrounded());
    EXPECT_EQ(player->GetSprite()->numberOfRunningActions(), 0u);
}

}  // namespace
