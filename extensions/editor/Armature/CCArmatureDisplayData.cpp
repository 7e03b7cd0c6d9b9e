/*
 * Creates autoreleased armature display records and copies one record's display name and display
 * type into another.
 */
#include "editor/Armature/CCArmatureDisplayData.h"

namespace tarra {
namespace extension {

CCArmatureDisplayData* CCArmatureDisplayData::create() {
    CCArmatureDisplayData* data = new CCArmatureDisplayData();
    // The caller gets an autoreleased object and must retain it to keep it past the current pool.
    data->autorelease();
    return data;
}

void CCArmatureDisplayData::copy(const CCArmatureDisplayData* other) {
    displayName = other->displayName;
    displayType = other->displayType;
}

}  // namespace extension
}  // namespace tarra
