/*
 * Creates autoreleased sprite display records and copies one record's name, display type and skin
 * pose into another.
 */
#include "editor/Armature/CCSpriteDisplayData.h"

namespace tarra {
namespace extension {

CCSpriteDisplayData* CCSpriteDisplayData::create() {
    CCSpriteDisplayData* data = new CCSpriteDisplayData();
    data->autorelease();
    return data;
}

void CCSpriteDisplayData::copy(const CCSpriteDisplayData* other) {
    displayName = other->displayName;
    displayType = other->displayType;
    skinData.copy(&other->skinData);
}

}  // namespace extension
}  // namespace tarra
