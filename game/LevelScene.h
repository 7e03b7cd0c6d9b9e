// The level selection: nineteen stations on a winding footpath over a sand map. An unlocked
// level shows its number and starts when tapped; a locked one shows a padlock. Which levels are
// unlocked comes from the saved setting "unlockedLevels".
#pragma once

#include "scene/CCLayer.h"

namespace tarra {
class CCScene;
class CCSprite;
}  // namespace tarra

namespace tarravel {

class SpriteButton;

class LevelScene : public tarra::CCLayer {
public:
    static constexpr int kStations = 19;

    static tarra::CCScene* CreateScene();
    static LevelScene* create();
    bool init() override;
    void update(float dt) override;

    // One station at z 3: unlocked ones carry their level number as tag, locked ones none.
    tarra::CCSprite* CreateLevelNode(int level, const tarra::CCPoint& position, float scale);
    void HomeCallback(tarra::CCObject* sender);
    void ReloadScene(tarra::CCObject* sender);
    void ccTouchesBegan(tarra::CCSet* touches, tarra::CCEvent* event) override;
    void ccTouchesMoved(tarra::CCSet* touches, tarra::CCEvent* event) override;
    void ccTouchesEnded(tarra::CCSet* touches, tarra::CCEvent* event) override;

    int GetUnlockedLevel() const { return unlockedLevel; }

private:
    bool IsUnlocked(int level) const { return level == 1 || level <= unlockedLevel; }
    void LayOutRows(float scale);

    SpriteButton* homeButton = nullptr;
    int unlockedLevel = 0;
};

}  // namespace tarravel
