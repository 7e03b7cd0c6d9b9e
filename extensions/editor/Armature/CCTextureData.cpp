/*
 * Creates texture records whose collision contours live in an array that init sets up, so contours
 * are added and read only after init.
 */
#include "editor/Armature/CCTextureData.h"

#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

CCTextureData* CCTextureData::create() { return ccCreateInitialised<CCTextureData>(); }

bool CCTextureData::init() { return contourDataList.init(); }

void CCTextureData::addContourData(CCContourData* contourData) { contourDataList.addObject(contourData); }

CCContourData* CCTextureData::getContourData(int index) {
    return static_cast<CCContourData*>(contourDataList.objectAtIndex(static_cast<unsigned>(index)));
}

}  // namespace extension
}  // namespace tarra
