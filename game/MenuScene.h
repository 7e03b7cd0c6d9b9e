// The main menu: a camp at dusk over the third level's tile map, a bonfire, endlessly scrolling
// clouds, the title and a play button to the level selection. Building it loads the sprite
// sheets and fills the table of level maps.
#pragma once

#include "scene/CCLayer.h"

namespace tarra {
class CCScene;
class CCNode;
}  // namespace tarra

namespace tarravel {

class CCParallaxScrollNode;
class ParallaxBackground;
class SpriteButton;

class MenuScene : public tarra::CCLayer {
public:
    static tarra::CCScene* CreateScene();
    static MenuScene* create();
    bool init() override;
    // Scrolls the clouds left.
    void update(float dt) override;
    void PlayCallback(tarra::CCObject* sender);

    CCParallaxScrollNode* GetClouds() const { return clouds; }
    tarra::CCNode* GetFire() const { return fire; }

private:
    CCParallaxScrollNode* clouds = nullptr;
    SpriteButton* playButton = nullptr;
    tarra::CCNode* fire = nullptr;
    ParallaxBackground* sky = nullptr;
    ParallaxBackground* land = nullptr;
};

}  // namespace tarravel
