/*
 * Builds the level selection screen: the saved "unlockedLevels" value decides which stations are
 * unlocked. LayOutRows then lays the stations out row by row in a snake, with footprints between
 * them. Only unlocked stations get a positive tag. The touch handler looks for a child under the
 * finger that has such a tag. It then starts that level with the map that LevelMaps holds for it.
 */
#include "LevelScene.h"

#include <cstdio>

#include "Game.h"
#include "GameSound.h"
#include "LevelMaps.h"
#include "MenuScene.h"
#include "SceneFade.h"
#include "SceneLayout.h"
#include "SpriteButton.h"
#include "base/CCArray.h"
#include "base/CCSet.h"
#include "director/CCDirector.h"
#include "director/CCTouch.h"
#include "labels/CCLabelTTF.h"
#include "platform/CCUserDefault.h"
#include "renderer/CCTextureCache.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

using namespace tarra;

namespace tarravel {

namespace {

// A factor that depends on whether the scale is beyond 2.1.
float BySize(float scale, float small, float large) { return scale > 2.1f ? large : small; }

// Only the first count entries of levels are used. Rows go top to bottom, covering levels 1 to 19.
struct Row {
    int levels[5];
    int count;
    bool rightward;  // footprints right of the stations at 90 degrees, else left at 270
};

// Rows 1 and 3 list their levels in descending order because they are still placed left to right,
// so the numbers run right to left. Each row then starts under the end of the row above: 4 is
// above 5, 9 is above 10.
const Row kRows[] = {
    {{1, 2, 3, 4}, 4, true},
    {{9, 8, 7, 6, 5}, 5, false},
    {{10, 11, 12, 13, 14}, 5, true},
    {{19, 18, 17, 16, 15}, 5, false},
};

}  // namespace

CCScene* LevelScene::CreateScene() { return SceneWithLayer(LevelScene::create()); }

LevelScene* LevelScene::create() { return ccCreateInitialised<LevelScene>(); }

bool LevelScene::init() {
    if (!CCLayer::init()) return false;
    // The setting reads as 0 when never saved; IsUnlocked always lets level 1 through.
    unlockedLevel = CCUserDefault::sharedUserDefault()->getIntegerForKey("unlockedLevels");
    setTouchEnabled(true);
    GameSound::PlayBackgroundMusic("sounds/camp.mp3", true);
    float S = AddSandBackground(this);

    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCTexture2D* home = CCTextureCache::sharedTextureCache()->addImage("wooden_home_level.png");
    homeButton = SpriteButton::create(home, this, menu_selector(LevelScene::HomeCallback), S * 0.9f / 2);
    homeButton->setPosition(CCPoint(win.width - 75, win.height - 75));
    homeButton->setScale(S / 2);
    addChild(homeButton, 2);

    LayOutRows(S);
    scheduleUpdate();
    return true;
}

CCSprite* LevelScene::CreateLevelNode(int level, const CCPoint& position, float scale) {
    CCSprite* node = nullptr;
    if (IsUnlocked(level)) {
        node = CCSprite::createWithSpriteFrameName("map.png");
        if (!node) node = CCSprite::create();
        node->setTag(level);
        char number[12];
        snprintf(number, sizeof number, "%d", level);
        // The font size is divided by the node's scale so the number appears about 64 points tall
        // once the node is scaled: at scale 2 the font is 32.
        if (CCLabelTTF* label = CCLabelTTF::create(number, "MarkerFelt-Thin", 64 / scale)) {
            label->setColor(ccc3(91, 90, 51));
            CCSize size = node->getContentSize();
            label->setPosition(CCPoint(size.width / 2, size.height / 2));
            node->addChild(label);
        }
    } else {
        // A locked node keeps its default tag, so the touch handler's tag > 0 test never picks it.
        node = CCSprite::createWithSpriteFrameName("map_locked.png");
        if (!node) node = CCSprite::create();
        if (CCSprite* lock = CCSprite::createWithSpriteFrameName("lock.png")) {
            CCSize size = node->getContentSize();
            lock->setPosition(CCPoint(size.width / 2, size.height / 2));
            node->addChild(lock, 3);
        }
    }
    node->setScale(scale);
    node->setPosition(position);
    addChild(node, 3);
    return node;
}

void LevelScene::LayOutRows(float S) {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    float y = 0;
    for (int r = 0; r < 4; ++r) {
        const Row& row = kRows[r];
        float x = 0;
        for (int i = 0; i < row.count; ++i) {
            // Each node is created at the origin and moved afterwards, because its scaled bounding
            // box is needed to place it.
            CCSprite* node = CreateLevelNode(row.levels[i], CCPoint(0, 0), S);
            CCSize box = node->boundingBox().size;
            // x is reset per row. The first station of row 0 starts one full width in, and the
            // first station of every other row starts half a width in.
            if (x == 0) x = r == 0 ? box.width : box.width / 2;
            // The top row's height is fixed once, from the first station, at 0.8 box heights below
            // the top, or 0.7 when the scale exceeds 2.1.
            if (r == 0 && y == 0) y = win.height - box.height * BySize(S, 0.8f, 0.7f);
            node->setPosition(CCPoint(x, y));

            CCSprite* footprint = CCSprite::createWithSpriteFrameName("pedos.png");
            if (!footprint) footprint = CCSprite::create();
            footprint->setScale(S);
            footprint->setRotation(row.rightward ? 90 : 270);
            addChild(footprint, 3);
            float footWidth = footprint->boundingBox().size.width;
            // The footprint sits half a station width plus footWidth / 1.6 beside the station's
            // centre. The next station follows box.width + 1.4 footWidth to the right.
            float side = box.width / 2 + footWidth / 1.6f;
            footprint->setPosition(CCPoint(row.rightward ? x + side : x - side, y));
            x += box.width + footWidth * 1.4f;

            // The turns draw the path down to the next row.
            bool last = i == row.count - 1;
            // The last footprint of rows 0 and 2 and the first of rows 1 and 3 are lowered and
            // turned to point down. Those are the ends of each row on the side where the next row
            // begins.
            if ((r == 0 || r == 2) && last) {
                float drop = r == 0 ? box.height / 2 : box.height / 1.3f;
                footprint->setPosition(CCPoint(footprint->getPositionX(), footprint->getPositionY() - drop));
                footprint->setRotation(r == 0 ? 150 : 180);
            } else if ((r == 1 || r == 3) && i == 0) {
                footprint->setPosition(
                    CCPoint(footprint->getPositionX(), footprint->getPositionY() - box.height / 1.3f));
                footprint->setRotation(180);
            }
            // y drops only after a row's last station, by 1.35 box heights (1.2 when the scale
            // exceeds 2.1), and not after the bottom row.
            if (last && r < 3) y -= box.height * BySize(S, 1.35f, 1.2f);
        }
    }
}

void LevelScene::update(float) {}

void LevelScene::HomeCallback(CCObject*) {
    GameSound::PlayEffect("sfx/click.caf");
    ReplaceSceneWithFade(MenuScene::CreateScene());
}

void LevelScene::ReloadScene(CCObject*) { ReplaceSceneWithFade(LevelScene::CreateScene()); }

void LevelScene::ccTouchesBegan(CCSet*, CCEvent*) {}

void LevelScene::ccTouchesMoved(CCSet*, CCEvent*) {}

void LevelScene::ccTouchesEnded(CCSet* touches, CCEvent*) {
    auto* touch = touches ? static_cast<CCTouch*>(touches->anyObject()) : nullptr;
    if (!touch) return;
    CCPoint location = touch->getLocation();
    CCSprite* hit = nullptr;
    CCObject* child = nullptr;
    // The first child under the touch with a positive tag wins; only unlocked stations set such a
    // tag here.
    CCARRAY_FOREACH(getChildren(), child) {
        auto* node = static_cast<CCNode*>(child);
        if (node->getTag() > 0 && node->boundingBox().containsPoint(location)) {
            hit = dynamic_cast<CCSprite*>(node);
            break;
        }
    }
    // A touch set of two or more is ignored even if it hits a station.
    if (!hit || touches->count() >= 2) return;
    int level = hit->getTag();
    // Level n uses map index n - 1; if LevelMaps was never filled, Get returns null and the tap
    // does nothing.
    const char* map = LevelMaps::Get(level - 1);
    if (!map) return;
    hit->setColor(ccc3(0, 255, 0));
    GameSound::PlayEffect("sfx/click.caf");
    ReplaceSceneWithFade(Game::CreateScene(map, level));
    // Touches are turned off once the scene change starts, so further taps during the fade cannot
    // start a second level.
    setTouchEnabled(false);
}

}  // namespace tarravel
