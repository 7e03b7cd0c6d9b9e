/*
 * Factory and copy for key frames.
 */
#include "editor/Armature/CCFrameData.h"

namespace tarra {
namespace extension {

CCFrameData* CCFrameData::create() {
    CCFrameData* data = new CCFrameData();
    data->autorelease();
    return data;
}

void CCFrameData::copy(const CCBaseData* node) {
    CCBaseData::copy(node);
    // For a source that is not a key frame only the base fields are copied; the timing fields keep
    // their current values.
    if (const CCFrameData* frame = dynamic_cast<const CCFrameData*>(node)) {
        duration = frame->duration;
        displayIndex = frame->displayIndex;
        tweenEasing = frame->tweenEasing;
        blendType = frame->blendType;
        isTween = frame->isTween;
    }
}

}  // namespace extension
}  // namespace tarra
