/*
 * Builds the in-level overlay and, from its per-frame update, ends the level. The static activeHud
 * marks the running HUD: update drives the labels, hearts and level end only while it points to
 * this one, and EndLevel clears it. init retains the pause button and registers it with the touch
 * dispatcher. ReleasePauseButton undoes both and nulls the pointer, so its calls from EndLevel and
 * later onExit run it only once.
 */
#include "HUD.h"

#include <cstdio>

#include "Game.h"
#include "GameOverScene.h"
#include "GameSound.h"
#include "MenuScene.h"
#include "NextLevelScene.h"
#include "Player.h"
#include "SceneFade.h"
#include "SpriteButton.h"
#include "TouchSprite.h"
#include "base/ccMacros.h"
#include "director/CCDirector.h"
#include "director/CCTouchDispatcher.h"
#include "labels/CCLabelBMFont.h"
#include "platform/CCUserDefault.h"
#include "renderer/CCTextureCache.h"
#include "scene/ccCreate.h"

using namespace tarra;

namespace tarravel {

HUD* HUD::activeHud = nullptr;

namespace {
const char* const kFont = "fonts/arial-unicode-26.fnt";
const char* const kUnlockedLevels = "unlockedLevels";

CCSprite* AddHeart(CCLayer* layer, float x, float y, float scale) {
    CCSprite* heart = CCSprite::create("heart.png");
    if (!heart) heart = CCSprite::create();
    heart->setPosition(CCPoint(x, y));
    heart->setScale(scale);
    layer->addChild(heart, 2);
    return heart;
}

void AddLabel(CCLayer* layer, int tag, const CCPoint& position, const CCPoint& anchor, float scale) {
    CCLabelBMFont* label = CCLabelBMFont::create("000000", kFont);
    if (!label) return;
    layer->addChild(label, 2, tag);
    label->setPosition(position);
    label->setScale(scale);
    label->setAnchorPoint(anchor);
}
}  // namespace

HUD* HUD::create() { return ccCreateInitialised<HUD>(); }

// A HUD that has left the scene has already unregistered its pause button; one that never ran
// leaves it to the dispatcher, which may be going away with the director.
HUD::~HUD() {
    // Only a pointer to this HUD is cleared, so a newer HUD that has since become active stays
    // registered.
    if (activeHud == this) activeHud = nullptr;
    // pauseButton is still set only if ReleasePauseButton never ran, so this drops the extra
    // retain taken in init.
    CC_SAFE_RELEASE(pauseButton);
}

bool HUD::init() {
    // The content scale factor s sizes the pause, home and heart sprites and the labels.
    float s = CCDirector::sharedDirector()->getContentScaleFactor();
    if (!CCLayer::init()) return false;
    setTouchEnabled(true);
    Game* game = Game::Get();
    // Without a Game, the director's window size is used instead.
    CCPoint win = game ? game->GetWindowSize()
                       : CCPoint(CCDirector::sharedDirector()->getWinSize().width,
                                 CCDirector::sharedDirector()->getWinSize().height);
    float W = win.x;
    float H = win.y;

    pauseButton = new TouchSprite();
    // Autoreleased here, owned by the layer after addChild; the extra retain before registration
    // keeps it alive while the dispatcher refers to it.
    pauseButton->autorelease();
    pauseButton->initWithFile("wooden_pause.png");
    pauseButton->setScale(s);
    pauseButton->setPosition(CCPoint(W - 50, H - 40));
    addChild(pauseButton);

    CCTexture2D* home = CCTextureCache::sharedTextureCache()->addImage("wooden_home.png");
    homeButton = SpriteButton::create(home, this, menu_selector(HUD::HomeCallback), 0.9f * s);
    homeButton->setPosition(CCPoint(W - 140, H - 40));
    homeButton->setScale(s);
    addChild(homeButton, 2);

    // heart1 sits rightmost at x 160 and heart3 leftmost at x 40, so the first death hides the
    // right heart and the hearts go right to left.
    heart1 = AddHeart(this, 160, H - 40, s);
    heart2 = AddHeart(this, 100, H - 40, s);
    heart3 = AddHeart(this, 40, H - 40, s);

    if (Game::GetLevel() == 1) {
        if (CCSprite* hint = CCSprite::create("gestures.png")) {
            hint->setPosition(CCPoint(W / 2, H - 70));
            addChild(hint, 2);
        }
    }

    // Time and distance are right-anchored at W - 20, so longer numbers grow leftwards; the coin
    // count is left-anchored at x 20.
    AddLabel(this, kTimeLabelTag, CCPoint(W - 20, H - 100), CCPoint(1, 0.5f), 1.8f * s);
    AddLabel(this, kDistanceLabelTag, CCPoint(W - 20, H - 140), CCPoint(1, 0.5f), 1.8f * s);
    AddLabel(this, kCoinLabelTag, CCPoint(20, H - 90), CCPoint(0, 0.5f), 1.8f * s);

    // The pause button never claims a touch, so every touch still reaches the game layer. The
    // dispatcher holds it until the HUD ends or leaves the scene.
    pauseButton->retain();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(pauseButton, 0, true);

    scheduleUpdate();
    activeHud = this;
    return true;
}

void HUD::ShowCount(int tag, const char* format, int value) {
    auto* label = dynamic_cast<CCLabelBMFont*>(getChildByTag(tag));
    if (!label) return;
    // Fifteen bytes hold any int plus the short suffixes used here, for example "-2147483648 T" is
    // 13 characters; snprintf truncates anything longer.
    char text[15];
    snprintf(text, sizeof text, format, value);
    label->setString(text);
}

void HUD::update(float dt) {
    if (activeHud == this) {
        CCNode::update(dt);
        elapsed += dt;
        // Elapsed time is truncated to whole seconds: 12.9 seconds shows "12 T".
        ShowCount(kTimeLabelTag, "%d T", static_cast<int>(elapsed));
        ShowCount(kCoinLabelTag, "%d C", Game::GetCoinCounter());
        b2Body* body = Player::GetBody();
        // The body's x in metres is converted to points, truncated, then integer-divided by 100,
        // so the label goes up once per 100 points; with no player body it shows 0.
        int distance = body ? static_cast<int>(body->GetPosition().x * kPointsPerMetre) / 100 : 0;
        ShowCount(kDistanceLabelTag, "%d M", distance);

        // These checks run every frame, so hidden hearts are hidden again harmlessly. The level
        // ends only when the counter equals Game::kDeathsPerLevel exactly.
        int deaths = Game::GetDieCounter();
        if (deaths == 1) heart1->setVisible(false);
        if (deaths == 2) heart2->setVisible(false);
        if (deaths == Game::kDeathsPerLevel) {
            heart3->setVisible(false);
            EndLevel(GameOverScene::CreateScene());
        }
        // activeHud is checked again because a game over earlier in this frame has already cleared
        // it, so the same frame cannot also count as a finished level.
        if (activeHud == this && Game::IsLevelDone()) {
            CCUserDefault* settings = CCUserDefault::sharedUserDefault();
            int level = Game::GetLevel();
            // The saved value only ever rises: with 5 unlocked, finishing level 3 leaves 5, while
            // finishing level 5 stores 6.
            if (settings->getIntegerForKey(kUnlockedLevels) <= level) {
                settings->setIntegerForKey(kUnlockedLevels, level + 1);
                settings->flush();
            }
            EndLevel(NextLevelScene::CreateScene());
        }
    }

    // This runs even when another HUD is active, but an ended HUD has a null pauseButton and skips
    // it.
    if (pauseButton && pauseButton->WasTouched()) {
        Game* game = Game::Get();
        if (game) game->TogglePause();
        pauseButton->ResetStatus();
        if (game && game->IsPaused()) {
            // The button shows the play image while paused and the pause image otherwise;
            // background music resumes only when unpausing.
            pauseButton->initWithFile("wooden_play.png");
        } else {
            pauseButton->initWithFile("wooden_pause.png");
            GameSound::ResumeBackgroundMusic();
        }
    }
}

void HUD::EndLevel(CCScene* next) {
    // activeHud is cleared first so the rest of this update and all later frames skip the level
    // logic. The pause button is deregistered before the children are removed.
    activeHud = nullptr;
    ReleasePauseButton();
    removeAllChildrenWithCleanup(true);
    GameSound::StopAllEffects();
    ReplaceSceneWithFade(next);
}

void HUD::HomeCallback(CCObject*) { EndLevel(MenuScene::CreateScene()); }

void HUD::onExit() {
    // Deregisters the pause button before the base class leaves the scene, in case EndLevel has
    // not already done so.
    ReleasePauseButton();
    CCLayer::onExit();
}

// A pause button left registered would see every later touch and keep the HUD's sprite alive.
void HUD::ReleasePauseButton() {
    // The null check makes the second call, from EndLevel and then onExit, do nothing.
    if (!pauseButton) return;
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(pauseButton);
    pauseButton->release();
    pauseButton = nullptr;
}

}  // namespace tarravel
