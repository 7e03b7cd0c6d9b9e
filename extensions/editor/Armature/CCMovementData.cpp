/*
 * Factory and name lookup for the frame sets of a movement's bones.
 */
#include "editor/Armature/CCMovementData.h"

namespace tarra {
namespace extension {

CCMovementData* CCMovementData::create() {
    CCMovementData* data = new CCMovementData();
    data->autorelease();
    return data;
}

void CCMovementData::addMovementBoneData(CCMovementBoneData* movBoneData) {
    // The key is the bone data's name at insertion time, and a second set with the same name
    // replaces the first.
    movementBoneDataByName.setObject(movBoneData, movBoneData->name);
}

CCMovementBoneData* CCMovementData::getMovementBoneData(const char* boneName) {
    return static_cast<CCMovementBoneData*>(movementBoneDataByName.objectForKey(boneName));
}

}  // namespace extension
}  // namespace tarra
