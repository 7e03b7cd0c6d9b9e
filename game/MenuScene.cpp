#include "MenuScene.h"

#include <algorithm>
#include <cstring>

#include "CCParallaxScrollNode.h"
#include "DataManager.h"
#include "GameSound.h"
#include "LevelMaps.h"
#include "LevelScene.h"
#include "ParallaxBackground.h"
#include "SceneFade.h"
#include "SceneLayout.h"
#include "SpriteButton.h"
#include "director/CCDirector.h"
#include "labels/CCLabelBMFont.h"
#include "particles/CCParticleFire.h"
#include "renderer/CCTextureCache.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"
#include "tilemap/CCTMXTiledMap.h"

using namespace tarra;

namespace tarravel {

namespace {

void AddSprite(CCLayer* layer, const char* file, const CCPoint& position, float scale, int z) {
    CCSprite* sprite = CCSprite::create(file);
    if (!sprite) return;
    sprite->setPosition(position);
    sprite->setScale(scale);
    layer->addChild(sprite, z);
}

ParallaxBackground* AddBackground(CCLayer* layer, const char* file, int tag, float y) {
    auto* background = new ParallaxBackground();
    background->Init(file);
    background->autorelease();
    layer->addChild(background, 0, tag);
    background->setPositionY(y);
    return background;
}

// The backdrop map's scale, which sizes the menu's pieces: 1 when the map is missing.
float AddBackdrop(CCLayer* layer, const CCSize& win) {
    if (CCTMXTiledMap* map = CCTMXTiledMap::create("tmx/map3.tmx")) {
        CCSize size = map->getContentSize();
        if (size.width > 0 && size.height > 0) {
            float scale = std::max(win.width / size.width, win.height / size.height);
            map->setScale(scale);
            layer->addChild(map, 2, 1);
            return scale;
        }
    }
    return 1.0f;
}

}  // namespace

CCScene* MenuScene::CreateScene() { return SceneWithLayer(MenuScene::create()); }

MenuScene* MenuScene::create() { return ccCreateInitialised<MenuScene>(); }

bool MenuScene::init() {
    if (!CCLayer::init()) return false;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    float W = win.width;
    float H = win.height;

    GameSound::StopBackgroundMusic();
    GameSound::PlayBackgroundMusic("sounds/camp.mp3", true);
    DataManager::Get()->LoadSpriteSheets();
    LevelMaps::Fill();

    clouds = CCParallaxScrollNode::create();
    sky = AddBackground(this, "textures/gameSky.png", 8, 500);
    land = AddBackground(this, "textures/gameLandCloud.png", 9, 250);

    CCSprite* cloud1 = CCSprite::create("textures/clouds.png");
    CCSprite* cloud2 = CCSprite::create("textures/clouds.png");
    CCSprite* cloud3 = CCSprite::create("textures/clouds.png");
    if (cloud1 && cloud2 && cloud3) {
        float h = cloud1->getContentSize().height;
        clouds->addInfiniteScrollXWithZ(1, CCPoint(0.5f, 0.1f), CCPoint(0, H - h), cloud1, cloud2, cloud3,
                                        static_cast<CCNode*>(nullptr));
    }
    addChild(clouds, 0);

    float S = AddBackdrop(this, win);
    AddSprite(this, "campPlayer.png", CCPoint(W / 2 - 250, H / 2 - 35), S, 2);
    AddSprite(this, "bonfire.png", CCPoint(W / 2 - 150, H / 2 - 50), S, 2);
    if (CCParticleFire* flames = CCParticleFire::create()) {
        flames->setPosition(CCPoint(W / 2 - 150, H / 2 - 35));
        flames->setScale(0.4f);
        addChild(flames, 2);
        fire = flames;
    }

    CCTexture2D* play = CCTextureCache::sharedTextureCache()->addImage("wooden_play_main.png");
    playButton = SpriteButton::create(play, this, menu_selector(MenuScene::PlayCallback), S * 1.2f);
    playButton->setPosition(CCPoint(W / 2, H / 2 + 170));
    playButton->setScale(S);
    addChild(playButton, 2);

    AddSprite(this, "signal.png", CCPoint(W / 2 + 200, H / 2 - 10), S, 1);
    AddSprite(this, "kayik.png", CCPoint(W / 2 + 190, 30), S, 3);

    if (CCLabelBMFont* title = CCLabelBMFont::create("000000", "fonts/arial-unicode-26.fnt")) {
        addChild(title, 2, 13);
        title->setPosition(CCPoint(W / 2 + 190, H / 2 + 20));
        title->setScale(S);
        title->setAnchorPoint(CCPoint(0.5f, 0.5f));
        char text[15] = {};
        strncpy(text, " Tarravel", sizeof text - 1);
        title->setString(text);
    }
    scheduleUpdate();
    return true;
}

void MenuScene::update(float dt) {
    if (clouds) clouds->updateWithVelocity(CCPoint(-0.5f, 0), dt);
}

void MenuScene::PlayCallback(CCObject*) { ReplaceSceneWithFade(LevelScene::CreateScene()); }

}  // namespace tarravel
