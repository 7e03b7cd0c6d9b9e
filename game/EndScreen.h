// What the next-level and game-over screens share: the camp music, the sand backdrop, title
// lines and the two buttons back to the level selection and home to the menu.
#pragma once

#include "menus/CCMenuItem.h"

namespace tarra {
class CCLayer;
}

namespace tarravel {

class SpriteButton;

struct EndScreenButtons {
    SpriteButton* playLevel = nullptr;
    SpriteButton* home = nullptr;
};

// Restarts the camp music and adds the backdrop; returns the backdrop's scale S.
float BeginEndScreen(tarra::CCLayer* layer);
// A bitmap-font title line (no wrapping) at z 2 with tag 14, centred at the position.
void AddTitle(tarra::CCLayer* layer, const char* text, const tarra::CCPoint& position, float scale);
EndScreenButtons AddEndScreenButtons(tarra::CCLayer* layer, float scale, tarra::SEL_MenuHandler playLevel,
                                     tarra::SEL_MenuHandler home);

// The targets of the two buttons.
void GoToLevelSelection();
void GoToMenu();

}  // namespace tarravel
