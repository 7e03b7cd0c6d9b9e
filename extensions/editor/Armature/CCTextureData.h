// Metadata of one sub-texture of an armature's atlas: size, pivot and collision contours.
#pragma once

#include <string>

#include "base/CCArray.h"
#include "editor/Armature/CCContourData.h"

namespace tarra {
namespace extension {

class CCTextureData : public CCObject {
public:
    static CCTextureData* create();

    virtual bool init();
    void addContourData(CCContourData* contourData);
    // The index must be below contourDataList.count().
    CCContourData* getContourData(int index);

    float height = 0.0f;
    float width = 0.0f;
    // Anchor point as fractions of the size.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    std::string name;
    CCArray contourDataList;
};

}  // namespace extension
}  // namespace tarra
