/*
 * Builds the main menu layer. init restarts the camp music, loads the sprite sheets and fills
 * LevelMaps, which the level selection's taps need. It then stacks the parallax sky and land, the
 * endlessly scrolling clouds, the tile-map backdrop and the camp pieces. The backdrop's scale S
 * sizes every piece placed after it. update only advances the clouds, and the play button leads to
 * the level selection.
 */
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

CCSprite* AddSprite(CCLayer* layer, const char* file, const CCPoint& position, float scale, int z) {
    CCSprite* sprite = CCSprite::create(file);
    // Returns null when the image does not load, so callers such as the bonfire code must check.
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setScale(scale);
    layer->addChild(sprite, z);
    return sprite;
}

// Height of the flames' base above the bottom of bonfire.png, where its logs cross (image pixels).
constexpr float kLogsTop = 13;

// Tunes the preset fire into a camp fire burning on the bonfire's logs: short-lived particles
// fading from yellow to transparent red, blended over the scene rather than added to it. The
// preset's long-lived additive particles pile up into a white plume above the fire's position.
void LightCampFire(CCParticleSystem* fire, CCSprite* bonfire, float S) {
    if (bonfire) {
        // The logs' top in scene coordinates is the bonfire's bottom edge plus kLogsTop image
        // pixels scaled by S.
        float base = bonfire->boundingBox().getMinY() + kLogsTop * S;
        // The source position is in the fire's own space, so the scene offset is divided by its
        // scale. A base 10 points below the fire at scale 0.4 gives a source y of -25.
        fire->setSourcePosition(CCPoint(0, (base - fire->getPositionY()) / fire->getScale()));
    }
    fire->setBlendAdditive(false);
    fire->setPosVar(CCPoint(36, 8));
    fire->setLife(1.5f);
    fire->setLifeVar(0.3f);
    fire->setSpeed(100);
    fire->setSpeedVar(20);
    fire->setStartSize(64);
    fire->setStartSizeVar(12);
    fire->setEndSize(16);
    // At 50 particles a second, each living about 1.5 seconds, roughly 75 flame particles are
    // alive at once.
    fire->setEmissionRate(50);
    fire->setStartColor(ccColor4F{1.0f, 0.78f, 0.2f, 0.95f});
    fire->setStartColorVar(ccColor4F{0, 0.1f, 0.05f, 0.05f});
    fire->setEndColor(ccColor4F{0.9f, 0.16f, 0.02f, 0});
    fire->setEndColorVar(ccColor4F{0, 0, 0, 0});
}

ParallaxBackground* AddBackground(CCLayer* layer, const char* file, int tag, float y) {
    auto* background = new ParallaxBackground();
    // Init runs before autorelease; if the texture fails to load, the strip stays empty but is
    // still added.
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
            // The larger of the two ratios makes the map cover the whole window, cropping the
            // other direction: a 1024 by 768 window over a 512 by 512 map gives max(2, 1.5) = 2.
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

    // Stopping before playing restarts the track from its beginning even if it was already
    // playing.
    GameSound::StopBackgroundMusic();
    GameSound::PlayBackgroundMusic("sounds/camp.mp3", true);
    DataManager::Get()->LoadSpriteSheets();
    // LevelScene looks map paths up in this table, so it has to be filled before the level
    // selection opens.
    LevelMaps::Fill();

    clouds = CCParallaxScrollNode::create();
    sky = AddBackground(this, "textures/gameSky.png", 8, 500);
    land = AddBackground(this, "textures/gameLandCloud.png", 9, 250);

    CCSprite* cloud1 = CCSprite::create("textures/clouds.png");
    CCSprite* cloud2 = CCSprite::create("textures/clouds.png");
    CCSprite* cloud3 = CCSprite::create("textures/clouds.png");
    // Clouds are added only when all three copies load; the null pointer ends the variadic list.
    // The clouds node is added either way, so update can scroll an empty node.
    if (cloud1 && cloud2 && cloud3) {
        float h = cloud1->getContentSize().height;
        // The clouds' bottom sits one cloud height below the top of the window, so the images line
        // the top edge.
        clouds->addInfiniteScrollXWithZ(1, CCPoint(0.5f, 0.1f), CCPoint(0, H - h), cloud1, cloud2, cloud3,
                                        static_cast<CCNode*>(nullptr));
    }
    addChild(clouds, 0);

    float S = AddBackdrop(this, win);
    AddSprite(this, "campPlayer.png", CCPoint(W / 2 - 250, H / 2 - 35), S, 2);
    CCSprite* bonfire = AddSprite(this, "bonfire.png", CCPoint(W / 2 - 150, H / 2 - 50), S, 2);
    if (CCParticleFire* flames = CCParticleFire::create()) {
        flames->setPosition(CCPoint(W / 2 - 150, H / 2 - 35));
        flames->setScale(0.4f);
        LightCampFire(flames, bonfire, S);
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
        // The zero-filled 15-byte buffer and the copy of at most 14 bytes leave the title
        // null-terminated.
        char text[15] = {};
        strncpy(text, " Tarravel", sizeof text - 1);
        title->setString(text);
    }
    scheduleUpdate();
    return true;
}

void MenuScene::update(float dt) {
    // Moves the clouds 0.5 to the left each call, scaled by dt.
    if (clouds) clouds->updateWithVelocity(CCPoint(-0.5f, 0), dt);
}

void MenuScene::PlayCallback(CCObject*) { ReplaceSceneWithFade(LevelScene::CreateScene()); }

}  // namespace tarravel
