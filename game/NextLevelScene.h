// The screen after a finished level: congratulations, three stars and the way back to the level
// selection or the menu.
#pragma once

#include "scene/CCLayer.h"

namespace tarra {
class CCScene;
}

namespace tarravel {

class SpriteButton;

class NextLevelScene : public tarra::CCLayer {
public:
    static tarra::CCScene* CreateScene();
    static NextLevelScene* create();
    bool init() override;
    void update(float dt) override;
    void PlayLevelCallback(tarra::CCObject* sender);
    void HomeCallback(tarra::CCObject* sender);

private:
    SpriteButton* playLevelButton = nullptr;
    SpriteButton* homeButton = nullptr;
};

}  // namespace tarravel
