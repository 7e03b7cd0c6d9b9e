/*
 * Stores one bone's key frames in an embedded array in insertion order; create initialises that
 * array through init.
 */
#include "editor/Armature/CCMovementBoneData.h"

#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

CCMovementBoneData* CCMovementBoneData::create() { return ccCreateInitialised<CCMovementBoneData>(); }

bool CCMovementBoneData::init() { return frameList.init(); }

void CCMovementBoneData::addFrameData(CCFrameData* frameData) { frameList.addObject(frameData); }

CCFrameData* CCMovementBoneData::getFrameData(int index) {
    // No range check happens here, and the cast turns a negative index into a huge unsigned one.
    return static_cast<CCFrameData*>(frameList.objectAtIndex(static_cast<unsigned>(index)));
}

}  // namespace extension
}  // namespace tarra
