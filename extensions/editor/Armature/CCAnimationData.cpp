/*
 * Keeps one armature's movements. addMovement files each movement under its name in a dictionary
 * and appends the name to an ordered list. getMovementCount counts dictionary entries, not listed
 * names.
 */
#include "editor/Armature/CCAnimationData.h"

namespace tarra {
namespace extension {

CCAnimationData* CCAnimationData::create() {
    CCAnimationData* data = new CCAnimationData();
    data->autorelease();
    return data;
}

void CCAnimationData::addMovement(CCMovementData* movData) {
    movementDataByName.setObject(movData, movData->name);
    movementNames.push_back(movData->name);
}

CCMovementData* CCAnimationData::getMovement(const char* movementName) {
    return static_cast<CCMovementData*>(movementDataByName.objectForKey(movementName));
}

int CCAnimationData::getMovementCount() { return static_cast<int>(movementDataByName.count()); }

}  // namespace extension
}  // namespace tarra
