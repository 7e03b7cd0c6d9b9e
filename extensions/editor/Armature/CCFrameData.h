// One key frame of one bone in one movement.
#pragma once

#include <string>

#include "editor/Armature/CCBaseData.h"

namespace tarra {
namespace extension {

class CCFrameData : public CCBaseData {
public:
    static CCFrameData* create();

    // The base fields; the timing fields too when the source is a key frame. frameIndex and the
    // names are never copied.
    void copy(const CCBaseData* node) override;

    int frameIndex = 0;
    int duration = 1;
    int tweenEasing = 0;
    bool isTween = true;
    // -1 hides the bone's display.
    int displayIndex = 0;
    int blendType = 0;
    std::string eventName;
    std::string movementName;
    std::string soundName;
    std::string soundEffectName;
};

}  // namespace extension
}  // namespace tarra
