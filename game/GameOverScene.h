// The screen after the third death of a level: game over, and the way back to the level selection
// or the menu.
#pragma once

#include "scene/CCLayer.h"

namespace tarra {
class CCScene;
}

namespace tarravel {

class SpriteButton;

class GameOverScene : public tarra::CCLayer {
public:
    static tarra::CCScene* CreateScene();
    static GameOverScene* create();
    bool init() override;
    void update(float dt) override;
    void PlayLevelCallback(tarra::CCObject* sender);
    void HomeCallback(tarra::CCObject* sender);

private:
    SpriteButton* playLevelButton = nullptr;
    SpriteButton* homeButton = nullptr;
};

}  // namespace tarravel
