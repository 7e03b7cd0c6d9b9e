// One movement (named animation) of an armature.
#pragma once

#include <string>

#include "base/CCDictionary.h"
#include "editor/Armature/CCMovementBoneData.h"

namespace tarra {
namespace extension {

// Per-movement timing together with one frame set per bone, keyed by bone name.
class CCMovementData : public CCObject {
public:
    static CCMovementData* create();

    void addMovementBoneData(CCMovementBoneData* movBoneData);
    CCMovementBoneData* getMovementBoneData(const char* boneName);

    std::string name;
    int duration = 0;
    float scale = 1.0f;
    int durationTo = 0;
    int durationTween = 0;
    // Movements loop unless their data turns this off.
    bool loop = true;
    int tweenEasing = 0;
    // Embedded in the movement, so its bone frame sets live and die with it.
    CCDictionary movementBoneDataByName;
};

}  // namespace extension
}  // namespace tarra
