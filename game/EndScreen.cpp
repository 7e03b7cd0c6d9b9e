/*
 * Builds the end screens on a given layer. The backdrop scale from BeginEndScreen is passed on to
 * the buttons. The two Go functions replace the scene with a fade.
 */
#include "EndScreen.h"

#include "GameSound.h"
#include "LevelScene.h"
#include "MenuScene.h"
#include "SceneFade.h"
#include "SceneLayout.h"
#include "director/CCDirector.h"
#include "labels/CCLabelBMFont.h"
#include "scene/CCLayer.h"

using namespace tarra;

namespace tarravel {

float BeginEndScreen(CCLayer* layer) {
    GameSound::StopBackgroundMusic();
    GameSound::PlayBackgroundMusic("sounds/camp.mp3", true);
    return AddSandBackground(layer);
}

void AddTitle(CCLayer* layer, const char* text, const CCPoint& position, float scale) {
    CCLabelBMFont* label = CCLabelBMFont::create(text, "fonts/arial-unicode-26.fnt", 10000);
    // A label that fails to load leaves the screen without that title.
    if (!label) return;
    layer->addChild(label, 2, 14);
    label->setPosition(position);
    label->setScale(scale);
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
}

EndScreenButtons AddEndScreenButtons(CCLayer* layer, float S, SEL_MenuHandler playLevel,
                                     SEL_MenuHandler home) {
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    float W = win.width;
    float H = win.height;
    EndScreenButtons buttons;
    buttons.playLevel =
        AddLevelButton(layer, "wooden_play_level.png", playLevel, S, CCPoint(W / 2 + 250, H / 2 - 225));
    // Above 2.1 the home button moves 30 points further right. With W 1136 that gives x 988
    // instead of 958.
    float homeX = S > 2.1f ? W / 2 + 420 : W / 2 + 390;
    buttons.home = AddLevelButton(layer, "wooden_home_level.png", home, S, CCPoint(homeX, H / 2 - 225));
    return buttons;
}

void GoToLevelSelection() { ReplaceSceneWithFade(LevelScene::CreateScene()); }

void GoToMenu() { ReplaceSceneWithFade(MenuScene::CreateScene()); }

}  // namespace tarravel
