// The level end: the HUD records the next level as unlocked in the user settings (it only ever
// grows) and fades to the next-level scene.
#include "LevelTest.h"
#include "transitions/CCTransition.h"

using namespace tarra;
using tarravel::Game;
using tarravel::HUD;

namespace {

const CCPoint kLevelEnd(24736, 416);

struct ProgressCase {
    int stored;  // -1: never written
    int level;
    int expected;
};

class ProgressTest : public game_test::LevelTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, FinishingALevelRaisesUnlockedLevelsToTheNextOne) {
    const ProgressCase& c = GetParam();
    if (c.stored >= 0) CCUserDefault::sharedUserDefault()->setIntegerForKey("unlockedLevels", c.stored);
    start("tmx/map1.tmx", c.level);
    teleport(kLevelEnd);
    tick();
    teleport(kLevelEnd);
    tick();  // the game layer sets the flag; the HUD's update of the same frame acts on it
    EXPECT_TRUE(Game::IsLevelDone());
    EXPECT_EQ(HUD::GetActiveHud(), nullptr);
    EXPECT_EQ(count("stopAllEffects"), 1);

    // Read back from the file, as the next start of the program would.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("unlockedLevels"), c.expected);

    b2Vec2 frozen = playerBody()->GetPosition();
    ticks(3);
    EXPECT_EQ(playerBody()->GetPosition(), frozen);
    frame();
    EXPECT_NE(dynamic_cast<CCTransitionScene*>(director->getRunningScene()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stored, ProgressTest,
                         ::testing::Values(ProgressCase{-1, 1, 2}, ProgressCase{-1, 5, 6},
                                           ProgressCase{9, 5, 9}, ProgressCase{5, 5, 6}));

}  // namespace
