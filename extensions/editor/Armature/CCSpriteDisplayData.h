// A display showing a skin made from a sprite frame.
#pragma once

#include <string>

#include "editor/Armature/CCBaseData.h"
#include "editor/Armature/CCDisplayData.h"

namespace tarra {
namespace extension {

class CCSpriteDisplayData : public CCDisplayData {
public:
    CCSpriteDisplayData() { displayType = CS_DISPLAY_SPRITE; }
    static CCSpriteDisplayData* create();

    void copy(const CCSpriteDisplayData* other);

    // The sprite-frame name.
    std::string displayName;
    // The skin's own offset, skew and scale relative to its bone.
    CCBaseData skinData;

private:
    using CCObject::copy;
};

}  // namespace extension
}  // namespace tarra
