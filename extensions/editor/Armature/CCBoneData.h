// Definition of one bone: its rest pose, parent and displays.
#pragma once

#include <string>

#include "base/CCArray.h"
#include "editor/Armature/CCBaseData.h"
#include "editor/Armature/CCDisplayData.h"

namespace tarra {
namespace extension {

class CCBoneData : public CCBaseData {
public:
    static CCBoneData* create();

    virtual bool init();
    void addDisplayData(CCDisplayData* displayData);
    // The index must be below displayDataList.count().
    CCDisplayData* getDisplayData(int index);

    std::string name;
    // Empty for a top bone.
    std::string parentName;
    CCArray displayDataList;
};

}  // namespace extension
}  // namespace tarra
