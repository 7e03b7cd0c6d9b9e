// The menu's camp: the camper and the bonfire stand on the backdrop's grass, the signpost rises
// out of the river behind the water, and the camp fire burns on the bonfire's logs in a flame's
// colours.
#include <cstdlib>

#include "GameTest.h"
#include "MenuScene.h"
#include "particles/CCParticleSystem.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCSprite.h"
#include "tilemap/CCTMXLayer.h"
#include "tilemap/CCTMXTiledMap.h"

using namespace tarra;
using tarravel::MenuScene;

namespace {

class MenuCampTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        menu = MenuScene::create();
        ASSERT_NE(menu, nullptr);
        map = dynamic_cast<CCTMXTiledMap*>(menu->getChildByTag(1));
        ASSERT_NE(map, nullptr);
    }

    // The menu's sprite showing the image file.
    CCSprite* prop(const char* file) const {
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
        CCObject* child = nullptr;
        CCARRAY_FOREACH(menu->getChildren(), child) {
            auto* sprite = dynamic_cast<CCSprite*>(child);
            if (sprite && texture && sprite->getTexture() == texture) return sprite;
        }
        return nullptr;
    }

    // Top of the highest tile of the layer in the map column under x, in layer points; -1 when
    // the column is empty.
    float tileTop(const char* layerName, float x) const {
        CCTMXLayer* layer = map->layerNamed(layerName);
        if (!layer) return -1;
        const CCSize& tile = map->getTileSize();
        const CCSize& size = map->getMapSize();
        float scale = map->getScale();
        int column = static_cast<int>(x / (tile.width * scale));
        for (int row = 0; row < static_cast<int>(size.height); ++row) {
            if (layer->tileGIDAt(CCPoint(column, row)) != 0) return (size.height - row) * tile.height * scale;
        }
        return -1;
    }

    MenuScene* menu = nullptr;
    CCTMXTiledMap* map = nullptr;
};

TEST_F(MenuCampTest, TheCamperAndTheBonfireStandOnTheGrass) {
    for (const char* file : {"campPlayer.png", "bonfire.png"}) {
        CCSprite* sprite = prop(file);
        ASSERT_NE(sprite, nullptr) << file;
        float grass = tileTop("ground", sprite->getPositionX());
        ASSERT_GT(grass, 0) << file << " has no ground under it";
        EXPECT_NEAR(sprite->boundingBox().getMinY(), grass, 1.0f) << file;
    }
}

TEST_F(MenuCampTest, TheSignpostRisesOutOfTheRiverBehindTheWater) {
    CCSprite* sign = prop("signal.png");
    ASSERT_NE(sign, nullptr);
    float x = sign->getPositionX();
    EXPECT_LT(tileTop("ground", x), 0) << "the signpost stands over the river";
    float water = tileTop("details", x);
    ASSERT_GT(water, 0);
    // Its foot lies within the water's tile row, which the map draws over it.
    float foot = sign->boundingBox().getMinY();
    EXPECT_LT(foot, water);
    EXPECT_GE(foot, water - map->getTileSize().height * map->getScale());
    EXPECT_LT(sign->getZOrder(), map->getZOrder());
}

TEST_F(MenuCampTest, TheFireBurnsOnTheLogsInAFlamesColours) {
    std::srand(7);
    auto* fire = dynamic_cast<CCParticleSystem*>(menu->GetFire());
    ASSERT_NE(fire, nullptr);
    for (int i = 0; i < 90; ++i) fire->update(1.0f / 30);

    // The particles start where the bonfire's logs are.
    CCSprite* bonfire = prop("bonfire.png");
    ASSERT_NE(bonfire, nullptr);
    const CCPoint& source = fire->getSourcePosition();
    CCPoint base(fire->getPositionX() + source.x * fire->getScale(),
                 fire->getPositionY() + source.y * fire->getScale());
    EXPECT_TRUE(bonfire->boundingBox().containsPoint(base)) << base.x << ", " << base.y;

    // Above them the fire is yellow to red: strong red, little blue, nothing white.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    menu->visit();
    long red = 0, green = 0, blue = 0, pixels = 0, white = 0;
    for (int y = static_cast<int>(base.y); y < static_cast<int>(base.y) + 40; ++y) {
        for (int x = static_cast<int>(base.x) - 12; x <= static_cast<int>(base.x) + 12; ++x) {
            tarra_test::Rgba p = readPixel(x, y);
            red += p.r;
            green += p.g;
            blue += p.b;
            white += p.r > 225 && p.g > 225 && p.b > 225;
            ++pixels;
        }
    }
    EXPECT_GT(red / pixels, 200);
    EXPECT_GT(red / pixels, green / pixels);
    EXPECT_GT(green / pixels, blue / pixels);
    EXPECT_LT(blue / pixels, 100);
    EXPECT_EQ(white, 0);
}

}  // namespace
