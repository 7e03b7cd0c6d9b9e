// A level frame draws what is near the view: the level's sprites far outside it (coins,
// checkpoint stones, static enemies) are left out, so a frame's draw calls stay few wherever the
// player is, and hiding them changes nothing the player can collect or touch.
#include <algorithm>

#include "Coin.h"
#include "LevelTest.h"
#include "renderer/ccGLStateCache.h"
#include "sprites/CCSprite.h"

using namespace tarra;

namespace {

constexpr int kCoinTag = 3;
constexpr int kLevelDoneTag = 17;
constexpr unsigned int kMaxDraws = 30;

class DrawCountTest : public game_test::LevelTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        g_uNumberOfDraws = 0;
        LevelTest::TearDown();
    }

    // The draw calls of one whole frame of the main loop.
    unsigned int drawsOfOneFrame() {
        g_uNumberOfDraws = 0;
        frame();
        return g_uNumberOfDraws;
    }

    // The x of the level end's body, in layer points.
    float levelEndX() const {
        for (b2Body* b = tarravel::Game::GetPhysicsWorld()->GetBodyList(); b; b = b->GetNext()) {
            tarravel::GameObject* object = tarravel::GameObject::FromBody(b);
            if (object && object->getTag() == kLevelDoneTag) return b->GetPosition().x * 32;
        }
        return 0;
    }
};

TEST_P(DrawCountTest, EveryPlaceAlongTheLevelDrawsAtMostThirtyTimesAFrame) {
    run(tarravel::Game::CreateScene(GetParam(), 1));
    EXPECT_LE(drawsOfOneFrame(), kMaxDraws) << "the level's first frame";
    game = tarravel::Game::Get();
    ASSERT_NE(game, nullptr);
    player = game->GetPlayer();
    frames(30);  // a steady frame: the player has landed and runs
    EXPECT_LE(drawsOfOneFrame(), kMaxDraws) << "at the start";
    EXPECT_GT(drawsOfOneFrame(), 0u);

    const float end = levelEndX();
    ASSERT_GT(end, 5000);
    unsigned int most = 0;
    float worst = 0;
    // High above the running band, where nothing kills; the frame before the counted one moves
    // the view there.
    for (float x = 0; x < end; x += 500) {
        teleport(CCPoint(x, 600));
        frame();
        teleport(CCPoint(x, 600));
        unsigned int draws = drawsOfOneFrame();
        if (draws > most) {
            most = draws;
            worst = x;
        }
        ASSERT_EQ(tarravel::Game::GetDieCounter(), 0) << "died at x " << x;
    }
    EXPECT_LE(most, kMaxDraws) << "at x " << worst;
}

TEST_F(DrawCountTest, CoinsShowNearTheViewOnlyAndACollectedCoinStaysHidden) {
    start();
    std::vector<tarravel::Coin*> coins;
    for (CCNode* node : withTag(kCoinTag)) coins.push_back(static_cast<tarravel::Coin*>(node));
    ASSERT_GE(coins.size(), 2u);
    auto byX = [](tarravel::Coin* a, tarravel::Coin* b) {
        return a->GetSprite()->getPositionX() < b->GetSprite()->getPositionX();
    };
    std::sort(coins.begin(), coins.end(), byX);
    tarravel::Coin* first = coins.front();
    tarravel::Coin* last = coins.back();
    const CCPoint firstPlace = first->GetSprite()->getPosition();
    const CCPoint lastPlace = last->GetSprite()->getPosition();
    ASSERT_GT(lastPlace.x - firstPlace.x, 2000);

    // The player starts at x 0, the view spans -368 to 768.
    ASSERT_LT(firstPlace.x, 768 + 32);
    EXPECT_TRUE(first->GetSprite()->isVisible());
    EXPECT_FALSE(last->GetSprite()->isVisible());

    touch(firstPlace);
    EXPECT_EQ(tarravel::Game::GetCoinCounter(), 1);
    // Far along the level: the last coin shows, the first is out of view; back again, the
    // collected coin stays hidden.
    touch(CCPoint(lastPlace.x - 300, 600));
    EXPECT_TRUE(last->isVisible());
    EXPECT_TRUE(last->GetSprite()->isVisible());
    EXPECT_FALSE(first->GetSprite()->isVisible());
    touch(CCPoint(firstPlace.x, 600));
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(tarravel::Game::GetCoinCounter(), 1);
    // A coin that was out of view is still collected by touch.
    touch(lastPlace);
    EXPECT_EQ(tarravel::Game::GetCoinCounter(), 2);
    EXPECT_FALSE(last->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Maps, DrawCountTest, ::testing::Values("tmx/map1.tmx", "tmx/map19.tmx"));

}  // namespace
