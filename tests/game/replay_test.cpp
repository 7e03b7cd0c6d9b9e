// A bot plays the first level through the real game code: it taps (a press held for one frame)
// shortly before the end of the ground it runs on and before the static enemy, and finishes the
// level without dying. The world steps once per frame, so the run is the same every time.
#include <vector>

#include "Ground.h"
#include "LevelTest.h"
#include "StaticEnemies.h"

using namespace tarra;
using tarravel::Game;

namespace {

struct Span {
    float left, right;  // points
};

class ReplayTest : public game_test::LevelTest {
protected:
    static Span spanOf(b2Body* body) {
        b2AABB box;
        body->GetFixtureList()->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        return {box.lowerBound.x * 32, box.upperBound.x * 32};
    }

    // Whether a tap now takes off in time for the ground's end or an obstacle ahead.
    bool shouldJump(float x) const {
        for (const Span& ground : grounds) {
            if (x >= ground.left && x <= ground.right && ground.right - x < 60) return true;
        }
        for (const Span& obstacle : obstacles) {
            if (obstacle.left - x > 0 && obstacle.left - x < 130) return true;
        }
        return false;
    }

    std::vector<Span> grounds;
    std::vector<Span> obstacles;
};

TEST_F(ReplayTest, ABotFinishesTheFirstLevel) {
    start();
    for (CCNode* node : withTag(4))
        grounds.push_back(spanOf(static_cast<tarravel::Ground*>(node)->GetBody()));
    for (CCNode* node : withTag(11)) {
        obstacles.push_back(spanOf(static_cast<tarravel::StaticEnemies*>(node)->GetBody()));
    }
    ASSERT_FALSE(grounds.empty());

    int frames = 0;
    int jumps = 0;
    bool pressed = false;
    while (!Game::IsLevelDone() && frames < 4000) {
        if (pressed) {
            release();
            pressed = false;
        } else if (player->IsGrounded() && shouldJump(player->getPositionX())) {
            press();
            pressed = true;
            ++jumps;
        }
        tick();
        ++frames;
        ASSERT_FALSE(Game::HasDied())
            << "died at x " << player->getPositionX() << " after " << frames << " frames";
    }
    EXPECT_TRUE(Game::IsLevelDone());
    EXPECT_EQ(Game::GetDieCounter(), 0);
    // A tap released while the body still touches the ground after a take-off jumps no higher.
    EXPECT_GT(count("playEffect sfx/slam.caf"), 0);
    EXPECT_LE(count("playEffect sfx/slam.caf"), jumps);
    EXPECT_GT(Game::GetCoinCounter(), 0);
    // map1 ends at 24704 points; at 25 m/s (13.3 points a frame) that takes about 1850 frames.
    EXPECT_GT(frames, 1500);
}

}  // namespace
