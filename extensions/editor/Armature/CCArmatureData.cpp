/*
 * Keeps an armature's bone definitions in a dictionary keyed by each bone's own name, with lookup
 * by that name.
 */
#include "editor/Armature/CCArmatureData.h"

#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

CCArmatureData* CCArmatureData::create() { return ccCreateInitialised<CCArmatureData>(); }

bool CCArmatureData::init() { return true; }

void CCArmatureData::addBoneData(CCBoneData* boneData) { boneDataByName.setObject(boneData, boneData->name); }

CCBoneData* CCArmatureData::getBoneData(const char* boneName) {
    return static_cast<CCBoneData*>(boneDataByName.objectForKey(boneName));
}

}  // namespace extension
}  // namespace tarra
