// Building a level from its tile map: the objects of the six object groups, the player and the
// chaser, each with its body at the place the map gives, scaled by the object factor.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "CContactListener.h"
#include "CheckPoint.h"
#include "Coin.h"
#include "Enemies.h"
#include "GameObject.h"
#include "Ground.h"
#include "LevelTest.h"
#include "ParallaxBackground.h"
#include "StaticEnemies.h"
#include "TempDir.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCFileUtils.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"
#include "tilemap/CCTMXTiledMap.h"

using namespace tarra;
using tarravel::Game;
using tarravel::GameObject;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class LevelBuildTest : public game_test::LevelTest {};

// The half extents of a body's box shape.
b2Vec2 halfExtents(b2Body* body) {
    auto* box = static_cast<b2PolygonShape*>(body->GetFixtureList()->GetShape());
    return box->m_vertices[2];
}

::testing::AssertionResult near(const b2Vec2& actual, float x, float y) {
    if (std::fabs(actual.x - x) < 1e-4f && std::fabs(actual.y - y) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << x << ", " << y << ")";
}

TEST_F(LevelBuildTest, TheFirstMapBuildsEveryObjectOfItsSixGroups) {
    build();
    // map1: 408 x 10 tiles of 32 pixels, so the map scale is max(1136 / 13056, 640 / 320) = 2.
    CCNode* map = game->getChildByTag(1);
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->getScale(), 2.0f);
    EXPECT_EQ(map->getZOrder(), 2);

    struct Kind {
        int tag;
        size_t count;
        int type;
        int z;
    };
    const Kind kinds[] = {{4, 12, 0, 1}, {3, 91, 2, 1},  {6, 11, 5, 1}, {7, 16, 6, 1},
                          {11, 5, 7, 3}, {17, 1, 10, 1}, {2, 1, 1, 1},  {16, 1, 9, 1}};
    for (const Kind& kind : kinds) {
        std::vector<CCNode*> nodes = withTag(kind.tag);
        EXPECT_EQ(nodes.size(), kind.count) << "tag " << kind.tag;
        for (CCNode* node : nodes) {
            auto* object = dynamic_cast<GameObject*>(node);
            ASSERT_NE(object, nullptr) << "tag " << kind.tag;
            EXPECT_EQ(object->GetGameObjectType(), kind.type) << "tag " << kind.tag;
            EXPECT_EQ(node->getZOrder(), kind.z) << "tag " << kind.tag;
        }
    }
    EXPECT_NE(dynamic_cast<tarravel::ParallaxBackground*>(game->getChildByTag(8)), nullptr);
    EXPECT_NE(dynamic_cast<tarravel::ParallaxBackground*>(game->getChildByTag(9)), nullptr);
    EXPECT_EQ(Game::GetCoinCounter(), 0);
    EXPECT_EQ(Game::GetDieCounter(), 0);
}

TEST_F(LevelBuildTest, ObjectsStandWhereTheMapPutsThemTimesTheObjectFactor) {
    build();
    // Ground 1: x 0, y 256, 1280 x 64 pixels in a 320-pixel map: bottom edge at 0, centre
    // (640, 32) pixels, times 2 is (1280, 64) points: (40, 2) metres, half extents (40, 2).
    auto* ground = static_cast<tarravel::Ground*>(withTag(4).front());
    EXPECT_TRUE(near(ground->GetBody()->GetPosition(), 40, 2));
    EXPECT_TRUE(near(halfExtents(ground->GetBody()), 40, 2));
    EXPECT_EQ(ground->GetBody()->GetType(), b2_staticBody);
    EXPECT_FALSE(ground->GetBody()->GetFixtureList()->IsSensor());
    // Ground bodies carry no user data; their fixtures carry the ground.
    EXPECT_EQ(GameObject::FromBody(ground->GetBody()), nullptr);
    EXPECT_EQ(GameObject::FromFixture(ground->GetBody()->GetFixtureList()), ground);

    // Coin 1: 32 x 32 pixels at (304, 224): centre (640, 160) points; a sensor circle of 1 m.
    auto* coin = static_cast<tarravel::Coin*>(withTag(3).front());
    EXPECT_TRUE(near(coin->GetBody()->GetPosition(), 20, 5));
    EXPECT_EQ(coin->GetBody()->GetFixtureList()->GetShape()->m_radius, 1.0f);
    EXPECT_TRUE(coin->GetBody()->GetFixtureList()->IsSensor());
    EXPECT_EQ(GameObject::FromBody(coin->GetBody()), coin);
    ASSERT_NE(coin->GetSprite(), nullptr);
    EXPECT_TRUE(coin->GetSprite()->getPosition().equals(CCPoint(640, 160)));

    // Checkpoint 1: 32 x 160 pixels at (832, 96): centre (1696, 288); its stone at
    // (centre x + 50, centre y / 1.5).
    auto* checkPoint = static_cast<tarravel::CheckPoint*>(withTag(7).front());
    EXPECT_TRUE(near(checkPoint->GetBody()->GetPosition(), 53, 9));
    CCNode* stone = checkPoint->getChildByTag(7);
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(stone->getPosition().equals(CCPoint(1746, 192)));

    // Static enemies by name: "fire" and "trap" have their own looks and heights; any other
    // name ("spikes") takes frames "32-", 10 points up. All are shown at 1.2.
    struct Look {
        const char* name;
        CCPoint centre;
        float up;
    };
    const Look looks[] = {{"fire", {5728, 136}, 30}, {"trap", {8800, 118}, 40}, {"spikes", {14368, 146}, 10}};
    std::vector<CCNode*> enemies = withTag(11);
    ASSERT_GE(enemies.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* enemy = static_cast<tarravel::StaticEnemies*>(enemies[i]);
        const Look& look = looks[i];
        EXPECT_TRUE(near(enemy->GetBody()->GetPosition(), look.centre.x / 32, look.centre.y / 32))
            << look.name;
        ASSERT_NE(enemy->GetSprite(), nullptr) << look.name;
        EXPECT_TRUE(enemy->GetSprite()->getPosition().equals(CCPoint(look.centre.x, look.centre.y + look.up)))
            << look.name;
        EXPECT_FLOAT_EQ(enemy->GetSprite()->getScale(), 1.2f) << look.name;
    }

    // The player starts 500 points high at x 0; the chaser 100 points behind it.
    EXPECT_TRUE(near(playerBody()->GetPosition(), 0, 15.625f));
    EXPECT_EQ(playerBody()->GetType(), b2_dynamicBody);
    EXPECT_EQ(GameObject::FromBody(playerBody()), player);
    EXPECT_TRUE(near(game->GetEnemies()->GetBody()->GetPosition(), -3.125f, 15.625f));
    EXPECT_TRUE(near(halfExtents(game->GetEnemies()->GetBody()), 0.3125f, 20));
}

// A map whose second tile layer does not decode still makes the level: the same objects, the ground
// layer drawn, frames played.
TEST_F(LevelBuildTest, ALayerThatDoesNotDecodeCostsOnlyThatLayer) {
    const std::string source = CCFileUtils::sharedFileUtils()->fullPathForFilename("tmx/map1.tmx");
    std::string text = readFile(source);
    const size_t details = text.find("<layer name=\"details\"");
    ASSERT_NE(details, std::string::npos);
    const size_t open = text.find('>', text.find("<data", details)) + 1;
    const size_t close = text.find("</data>", open);
    text.replace(open, close - open, "!!!! not base64 !!!!");

    const tarra_test::TempDir dir;
    ASSERT_TRUE(dir.made());
    const std::string folder = dir.path() + "/";
    writeFile(folder + "map1.tmx", text);
    const std::string terrain = source.substr(0, source.find_last_of('/') + 1) + "terrain.png";
    writeFile(folder + "terrain.png", readFile(terrain));

    ::testing::internal::CaptureStdout();
    start((folder + "map1.tmx").c_str());
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(HasFatalFailure()) << log;
    EXPECT_NE(log.find("layer \"details\""), std::string::npos) << log;
    auto* map = dynamic_cast<CCTMXTiledMap*>(game->getChildByTag(1));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getChildrenCount(), 1u);
    ASSERT_NE(map->layerNamed("ground"), nullptr);
    EXPECT_EQ(map->layerNamed("details"), nullptr);
    EXPECT_FLOAT_EQ(map->getScale(), 2.0f);
    EXPECT_EQ(withTag(4).size(), 12u);  // every ground object of the map
    EXPECT_EQ(withTag(3).size(), 91u);
    frames(10);
    EXPECT_EQ(map->getChildrenCount(), 1u);
}

// A sheet that lost frames: every coin and the chaser still play the frames that are there, and
// each missing name costs one log line however many objects use it and however long the level runs.
TEST_F(LevelBuildTest, AFrameMissingFromItsSheetIsLoggedOnce) {
    ccResetMissingSpriteFrameLogForTesting();
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const char* name : {"scn_01_coin_3", "33-2"}) {
        ASSERT_NE(cache->spriteFrameByName(name), nullptr) << name;
        cache->removeSpriteFrameByName(name);
    }
    ::testing::internal::CaptureStdout();
    start();
    ticks(15 * 30);
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(HasFatalFailure()) << log;
    EXPECT_EQ(withTag(3).size(), 91u);
    for (const char* name : {"scn_01_coin_3", "33-2"}) {
        size_t lines = 0;
        for (size_t at = log.find(name); at != std::string::npos; at = log.find(name, at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << name << "\n" << log;
    }
}

TEST_F(LevelBuildTest, ObjectFactorIsTheMapScaleAboveOneAndTwiceItOtherwise) {
    EXPECT_FLOAT_EQ(Game::ObjectFactor(2.0f), 2.0f);
    EXPECT_FLOAT_EQ(Game::ObjectFactor(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(Game::ObjectFactor(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Game::ObjectFactor(0.8f), 1.6f);
}

TEST_F(LevelBuildTest, ObjectsWithoutAreaAreLeftOutAndAMissingMapLeadsBackToTheLevelSelection) {
    build();
    size_t grounds = withTag(4).size();
    CCArray* objects = CCArray::create();
    const char* sizes[][2] = {{"0", "32"}, {"64", "-5"}, {"64", "32"}};
    for (const auto& size : sizes) {
        CCDictionary* object = CCDictionary::create();
        object->setObject(CCString::create("100"), "x");
        object->setObject(CCString::create("50"), "y");
        object->setObject(CCString::create(size[0]), "width");
        object->setObject(CCString::create(size[1]), "height");
        objects->addObject(object);
    }
    game->BuildGroup("0-Terrains", objects, 2.0f);
    std::vector<CCNode*> after = withTag(4);
    ASSERT_EQ(after.size(), grounds + 1);
    // ("x" 100, "y" 50, 64 x 32) at factor 2: centre (264, 132), size (128, 64).
    auto* built = static_cast<tarravel::Ground*>(after.back());
    EXPECT_TRUE(near(built->GetBody()->GetPosition(), 264.0f / 32, 132.0f / 32));
    EXPECT_TRUE(near(halfExtents(built->GetBody()), 2, 1));

    CCScene* fallback = Game::CreateScene("tmx/no-such-map.tmx", 3);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getChildByTag(1), nullptr);
    EXPECT_EQ(Game::Get(), game);  // the failed level did not replace the running one
}

}  // namespace
