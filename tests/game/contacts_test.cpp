// What the player's contacts do, one frame after the physics step that reports them: coins are
// counted and hidden, checkpoints move the respawn point, fall zones and enemies kill, the level
// end finishes the level.
#include "Coin.h"
#include "Enemies.h"
#include "LevelTest.h"
#include "ParallaxBackground.h"
#include "sprites/CCSprite.h"
#include "transitions/CCTransition.h"

using namespace tarra;
using tarravel::Game;
using tarravel::HUD;

namespace {

// Places of map1's objects in layer points (map pixels times 2, y counted up from the bottom).
const CCPoint kFirstCoin(640, 160);
const CCPoint kFirstFallZone(2624, 32);
const CCPoint kFirstCheckPoint(1696, 288);
const CCPoint kFirstEnemy(5728, 136);
const CCPoint kLevelEnd(24736, 416);

using ContactsTest = game_test::LevelTest;

TEST_F(ContactsTest, ACoinIsCountedOnceHiddenAndLosesItsBody) {
    start();
    auto* coin = static_cast<tarravel::Coin*>(withTag(3).front());
    touch(kFirstCoin);
    EXPECT_EQ(Game::GetCoinCounter(), 1);
    EXPECT_FALSE(coin->isVisible());
    EXPECT_EQ(coin->getParent(), game);
    EXPECT_EQ(count("playEffect sfx/coin.caf"), 1);
    ticks(3);
    EXPECT_EQ(Game::GetCoinCounter(), 1);
    EXPECT_EQ(count("playEffect sfx/coin.caf"), 1);
}

TEST_F(ContactsTest, ACheckpointMovesTheRespawnPointToItsCentre) {
    start();
    touch(kFirstCheckPoint);
    EXPECT_TRUE(player->GetCheckPoint().equals(kFirstCheckPoint));
}

TEST_F(ContactsTest, ADeathRespawnsAtTheCheckpointOneFrameLaterWithoutStepping) {
    start();
    touch(kFirstCheckPoint);
    touch(kFirstFallZone);
    EXPECT_TRUE(Game::HasDied());
    EXPECT_EQ(Game::GetDieCounter(), 0);
    tick();  // counts the death and respawns, without a physics step
    EXPECT_FALSE(Game::HasDied());
    EXPECT_EQ(Game::GetDieCounter(), 1);
    EXPECT_EQ(count("playEffect sfx/smash.caf"), 1);
    EXPECT_FLOAT_EQ(playerBody()->GetPosition().x, kFirstCheckPoint.x / 32);
    EXPECT_FLOAT_EQ(playerBody()->GetPosition().y, 15.625f);
    EXPECT_TRUE(player->GetCheckPoint().equals(CCPoint(kFirstCheckPoint.x, 500)));
    EXPECT_FLOAT_EQ(game->GetEnemies()->GetBody()->GetPosition().x, (kFirstCheckPoint.x - 100) / 32);
    // The frame time of the respawn frame stays in the accumulator: the next frame steps twice.
    EXPECT_DOUBLE_EQ(game->GetAccumulator(), static_cast<double>(Game::kFrameTime));
    tick();
    EXPECT_DOUBLE_EQ(game->GetAccumulator(), 0.0);
    // Two steps from rest under gravity -300: the speed goes to -5, then -10 metres per second.
    EXPECT_NEAR(playerBody()->GetPosition().y, 15.625f - (5.0f + 10.0f) / 60, 0.01f);

    // The HUD hides the first heart.
    HUD* hud = HUD::GetActiveHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->GetHeart(1)->isVisible());
    EXPECT_TRUE(hud->GetHeart(2)->isVisible());
}

TEST_F(ContactsTest, StaticEnemiesAndTheChaserKill) {
    start();
    touch(kFirstEnemy);
    EXPECT_TRUE(Game::HasDied());
    tick();
    EXPECT_EQ(Game::GetDieCounter(), 1);

    ticks(2);
    b2Vec2 chaser = game->GetEnemies()->GetBody()->GetPosition();
    touch(CCPoint(chaser.x * 32, chaser.y * 32));
    EXPECT_TRUE(Game::HasDied());
}

TEST_F(ContactsTest, TheThirdDeathEndsTheLevelAndFreezesTheWorld) {
    start();
    for (int death = 1; death <= 3; ++death) {
        touch(kFirstFallZone);
        tick();
        EXPECT_EQ(Game::GetDieCounter(), death);
    }
    EXPECT_EQ(count("playEffect sfx/smash.caf"), 2);  // no respawn after the last death
    EXPECT_EQ(HUD::GetActiveHud(), nullptr);
    EXPECT_EQ(count("stopAllEffects"), 1);
    b2Vec2 frozen = playerBody()->GetPosition();
    ticks(5);
    EXPECT_EQ(playerBody()->GetPosition(), frozen);
    // The game-over scene fades in.
    frame();
    auto* fade = dynamic_cast<CCTransitionScene*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr);
}

TEST_F(ContactsTest, WhilePausedNothingStepsButContactsAreStillExamined) {
    start();
    teleport(kFirstCoin);
    tick();  // the contact is reported
    game->TogglePause();
    EXPECT_EQ(count("pauseBackgroundMusic"), 1);
    b2Vec2 held = playerBody()->GetPosition();
    tick();
    EXPECT_EQ(Game::GetCoinCounter(), 1);
    press();
    ticks(3);
    EXPECT_EQ(Game::GetTapTime(), 0.0f);
    release();
    EXPECT_EQ(playerBody()->GetPosition(), held);
    EXPECT_DOUBLE_EQ(game->GetAccumulator(), 0.0);
    game->TogglePause();
    EXPECT_FALSE(game->IsPaused());
}

TEST_F(ContactsTest, TheCameraKeepsThePlayerTwoHundredPointsLeftOfTheCentre) {
    start();
    ticks(10);
    EXPECT_FLOAT_EQ(game->getPositionX(), 568 - player->getPositionX() - 200);
    EXPECT_FLOAT_EQ(game->getPositionY(), 0);
}

}  // namespace
