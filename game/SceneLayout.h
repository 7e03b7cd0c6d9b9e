// Pieces shared by the game's menu screens.
#pragma once

#include "menus/CCMenuItem.h"

namespace tarra {
class CCLayer;
class CCNode;
class CCScene;
}  // namespace tarra

namespace tarravel {

class SpriteButton;

// A scene holding one layer, or null when there is no layer.
tarra::CCScene* SceneWithLayer(tarra::CCNode* layer);

// Adds the sand backdrop at z 2, anchored at the origin and scaled to cover the window; returns
// that scale S (1 when the frame is missing).
float AddSandBackground(tarra::CCLayer* layer);

// A button of the image file, pressed to scale × 0.9 / 2 and shown at scale / 2, added at z 2.
SpriteButton* AddLevelButton(tarra::CCLayer* layer, const char* image, tarra::SEL_MenuHandler selector,
                             float scale, const tarra::CCPoint& position);

}  // namespace tarravel
