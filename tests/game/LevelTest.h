// Fixture for tests that play a level: starts a level scene, finds its objects by tag, and moves
// the player's body about the world.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "Game.h"
#include "GameTest.h"
#include "HUD.h"
#include "Player.h"
#include "base/CCArray.h"
#include "director/CCScheduler.h"

namespace game_test {

class LevelTest : public GameTest {
protected:
    // Runs a level scene and its first frame.
    void start(const char* map = "tmx/map1.tmx", int level = 1) {
        run(tarravel::Game::CreateScene(map, level));
        frame();
        game = tarravel::Game::Get();
        ASSERT_NE(game, nullptr);
        player = game->GetPlayer();
    }

    // Builds a level scene without running it: no frame has stepped the world.
    void build(const char* map = "tmx/map1.tmx", int level = 1) {
        built = tarravel::Game::CreateScene(map, level);
        ASSERT_NE(built, nullptr);
        built->retain();
        game = tarravel::Game::Get();
        ASSERT_NE(game, nullptr);
        player = game->GetPlayer();
    }

    void TearDown() override {
        // A scene that never ran was never cleaned up by an exit: its running animations and its
        // schedule still hold its nodes.
        if (built) {
            built->cleanup();
            built->release();
        }
        GameTest::TearDown();
    }

    // One frame of game logic: the scheduler's updates (game layer, then HUD) and actions.
    void tick() { director->getScheduler()->update(1.0f / 30); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }

    // The game layer's children with the tag, in the order they were built.
    std::vector<tarra::CCNode*> withTag(int tag) const {
        std::vector<tarra::CCNode*> found;
        tarra::CCObject* child = nullptr;
        CCARRAY_FOREACH(game->getChildren(), child) {
            auto* node = static_cast<tarra::CCNode*>(child);
            if (node->getTag() == tag) found.push_back(node);
        }
        return found;
    }

    static b2Body* playerBody() { return tarravel::Player::GetBody(); }

    // Puts the player's body at a point in layer points, at rest.
    static void teleport(const tarra::CCPoint& points) {
        playerBody()->SetTransform(b2Vec2(points.x / 32, points.y / 32), 0);
        playerBody()->SetLinearVelocity(b2Vec2(0, 0));
    }

    // Touches the place: the step of the first frame reports the contact, the second frame
    // reacts to it.
    void touch(const tarra::CCPoint& place) {
        teleport(place);
        tick();
        teleport(place);
        tick();
    }

    // Runs frames until the player stands on ground; false when it never lands.
    bool landPlayer(int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            tick();
            if (player->IsGrounded()) return true;
        }
        return false;
    }

    tarra::CCScene* built = nullptr;
    tarravel::Game* game = nullptr;
    tarravel::Player* player = nullptr;
};

}  // namespace game_test
