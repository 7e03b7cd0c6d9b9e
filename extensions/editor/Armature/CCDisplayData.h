// One display a bone can show; the base of the sprite, armature and particle displays.
#pragma once

#include <string>

#include "base/CCObject.h"

namespace tarra {
namespace extension {

enum DisplayType {
    CS_DISPLAY_SPRITE = 0,
    CS_DISPLAY_ARMATURE = 1,
    CS_DISPLAY_PARTICLE = 2,
    CS_DISPLAY_MAX = 3,
};

class CCDisplayData : public CCObject {
public:
    static CCDisplayData* create();
    // The display name without its extension: everything before the last ".".
    static std::string textureNameFromDisplayName(const std::string& displayName);

    int displayType = CS_DISPLAY_MAX;
};

}  // namespace extension
}  // namespace tarra
