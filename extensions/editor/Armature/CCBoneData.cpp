/*
 * Creates a bone definition whose display data sit in an array. They are appended with
 * addDisplayData and read back by position, each cast to CCDisplayData.
 */
#include "editor/Armature/CCBoneData.h"

#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

CCBoneData* CCBoneData::create() { return ccCreateInitialised<CCBoneData>(); }

bool CCBoneData::init() { return displayDataList.init(); }

void CCBoneData::addDisplayData(CCDisplayData* displayData) { displayDataList.addObject(displayData); }

CCDisplayData* CCBoneData::getDisplayData(int index) {
    return static_cast<CCDisplayData*>(displayDataList.objectAtIndex(static_cast<unsigned>(index)));
}

}  // namespace extension
}  // namespace tarra
