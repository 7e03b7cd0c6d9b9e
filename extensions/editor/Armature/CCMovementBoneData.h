// The key frames of one bone in one movement.
#pragma once

#include <string>

#include "base/CCArray.h"
#include "editor/Armature/CCFrameData.h"

namespace tarra {
namespace extension {

class CCMovementBoneData : public CCObject {
public:
    static CCMovementBoneData* create();

    virtual bool init();
    void addFrameData(CCFrameData* frameData);
    // The index must be below frameList.count().
    CCFrameData* getFrameData(int index);

    // Offset into the movement, as a fraction of it.
    float delay = 0.0f;
    float scale = 1.0f;
    float duration = 0.0f;
    std::string name;
    CCArray frameList;
};

}  // namespace extension
}  // namespace tarra
