/*
 * Builds the game-over screen: the shared end-screen backdrop, two titles and two buttons. One
 * button returns to level selection and the other to the menu.
 */
#include "GameOverScene.h"

#include "EndScreen.h"
#include "SceneLayout.h"
#include "director/CCDirector.h"
#include "scene/ccCreate.h"

using namespace tarra;

namespace tarravel {

CCScene* GameOverScene::CreateScene() { return SceneWithLayer(GameOverScene::create()); }

GameOverScene* GameOverScene::create() { return ccCreateInitialised<GameOverScene>(); }

bool GameOverScene::init() {
    if (!CCLayer::init()) return false;
    // S is the scale that BeginEndScreen returns, and every title and button below is sized by it.
    float S = BeginEndScreen(this);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    // The heading is 1.5 times the base scale, 200 points above the window centre.
    AddTitle(this, "GAME OVER", CCPoint(win.width / 2, win.height / 2 + 200), S * 1.5f);
    AddTitle(this, "TRY AGAIN", CCPoint(win.width / 2, win.height / 2 + 100), S);
    EndScreenButtons buttons = AddEndScreenButtons(this, S, menu_selector(GameOverScene::PlayLevelCallback),
                                                   menu_selector(GameOverScene::HomeCallback));
    // Both buttons stay children of the layer; these pointers are kept for reference only.
    playLevelButton = buttons.playLevel;
    homeButton = buttons.home;
    scheduleUpdate();
    return true;
}

// The update is scheduled but does nothing.
void GameOverScene::update(float) {}

void GameOverScene::PlayLevelCallback(CCObject*) { GoToLevelSelection(); }

void GameOverScene::HomeCallback(CCObject*) { GoToMenu(); }

}  // namespace tarravel
