// Definition of one armature: its bones by name.
#pragma once

#include <string>

#include "base/CCDictionary.h"
#include "editor/Armature/CCBoneData.h"

namespace tarra {
namespace extension {

class CCArmatureData : public CCObject {
public:
    static CCArmatureData* create();

    virtual bool init();
    void addBoneData(CCBoneData* boneData);
    CCBoneData* getBoneData(const char* boneName);

    std::string name;
    CCDictionary boneDataByName;
    // Data version of the file the armature came from.
    float dataVersion = 0.1f;
};

}  // namespace extension
}  // namespace tarra
