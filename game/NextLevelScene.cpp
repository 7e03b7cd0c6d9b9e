/*
 * Builds the screen shown after a finished level. BeginEndScreen prepares the layer and returns
 * the scale S used by everything else. A large title, three stars and a second title are placed
 * around the centre, then the shared end-screen buttons. Both buttons leave through the shared
 * helpers, one to the level selection and one to the menu.
 */
#include "NextLevelScene.h"

#include "EndScreen.h"
#include "SceneLayout.h"
#include "director/CCDirector.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

using namespace tarra;

namespace tarravel {

CCScene* NextLevelScene::CreateScene() { return SceneWithLayer(NextLevelScene::create()); }

NextLevelScene* NextLevelScene::create() { return ccCreateInitialised<NextLevelScene>(); }

bool NextLevelScene::init() {
    if (!CCLayer::init()) return false;
    float S = BeginEndScreen(this);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    float W = win.width;
    float H = win.height;
    AddTitle(this, "CONGRATULATIONS!", CCPoint(W / 2, H / 2 + 210), S * 1.5f);
    // The middle star sits 10 points higher than the two side ones, 150 points to either side,
    // forming a shallow arc.
    const CCPoint stars[] = {CCPoint(W / 2 - 150, H / 2 + 100), CCPoint(W / 2, H / 2 + 110),
                             CCPoint(W / 2 + 150, H / 2 + 100)};
    for (const CCPoint& position : stars) {
        if (CCSprite* star = CCSprite::create("star.png")) {
            star->setPosition(position);
            star->setScale(S * 0.25f);
            addChild(star, 2);
        }
    }
    AddTitle(this, "LEVEL COMPLETE!", CCPoint(W / 2, H / 2), S);
    // The returned buttons are kept only as members; the layer owns them once added.
    EndScreenButtons buttons = AddEndScreenButtons(this, S, menu_selector(NextLevelScene::PlayLevelCallback),
                                                   menu_selector(NextLevelScene::HomeCallback));
    playLevelButton = buttons.playLevel;
    homeButton = buttons.home;
    scheduleUpdate();
    return true;
}

void NextLevelScene::update(float) {}

void NextLevelScene::PlayLevelCallback(CCObject*) { GoToLevelSelection(); }

void NextLevelScene::HomeCallback(CCObject*) { GoToMenu(); }

}  // namespace tarravel
