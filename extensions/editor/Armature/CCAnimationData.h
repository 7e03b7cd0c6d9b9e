// All movements of one armature.
#pragma once

#include <string>
#include <vector>

#include "base/CCDictionary.h"
#include "editor/Armature/CCMovementData.h"

namespace tarra {
namespace extension {

class CCAnimationData : public CCObject {
public:
    static CCAnimationData* create();

    // Stores by name and appends the name, also when it is already listed.
    void addMovement(CCMovementData* movData);
    CCMovementData* getMovement(const char* movementName);
    int getMovementCount();

    std::string name;
    CCDictionary movementDataByName;
    std::vector<std::string> movementNames;
};

}  // namespace extension
}  // namespace tarra
