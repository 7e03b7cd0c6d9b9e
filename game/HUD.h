// The layer over the game layer: time, coins and distance, three hearts, the pause and home
// buttons and, on the first level, a hint. Its update also ends the level: after the third death
// it switches to the game-over scene; at the level end it records the next level as unlocked and
// switches to the next-level scene.
#pragma once

#include "scene/CCLayer.h"

namespace tarra {
class CCScene;
class CCSprite;
}  // namespace tarra

namespace tarravel {

class SpriteButton;
class TouchSprite;

class HUD : public tarra::CCLayer {
public:
    static constexpr int kCoinLabelTag = 13;
    static constexpr int kTimeLabelTag = 14;
    static constexpr int kDistanceLabelTag = 15;

    static HUD* create();
    ~HUD() override;
    bool init() override;
    void update(float dt) override;
    void onExit() override;
    void HomeCallback(tarra::CCObject* sender);

    // The HUD of the running level, null once it has ended its level.
    static HUD* GetActiveHud() { return activeHud; }
    TouchSprite* GetPauseButton() const { return pauseButton; }
    SpriteButton* GetHomeButton() const { return homeButton; }
    tarra::CCSprite* GetHeart(int i) const { return i == 1 ? heart1 : i == 2 ? heart2 : heart3; }
    float GetElapsed() const { return elapsed; }

private:
    void ShowCount(int tag, const char* format, int value);
    // Leaves the level: the HUD stops, its children and the effects go, the scene is replaced.
    void EndLevel(tarra::CCScene* next);
    void ReleasePauseButton();

    float elapsed = 0;
    tarra::CCSprite* heart1 = nullptr;
    tarra::CCSprite* heart2 = nullptr;
    tarra::CCSprite* heart3 = nullptr;
    TouchSprite* pauseButton = nullptr;
    SpriteButton* homeButton = nullptr;

    static HUD* activeHud;
};

}  // namespace tarravel
