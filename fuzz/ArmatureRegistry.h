// Shared by the armature targets: every registered armature, animation and texture is walked, and
// each configuration text is decoded inside its own autorelease pool and removed again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/CCDictionary.h"
#include "base/CCPoolManager.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "editor/Armature/CCDataReaderHelper.h"

namespace fuzz {

using namespace tarra;
using namespace tarra::extension;

// Adds the bone's duration and delay to fields of every frame in frameList, so that each frame the
// decoder built is read.
inline float touchMovementBone(CCMovementBoneData* bone) {
    float sink = bone->duration + bone->delay;
    for (unsigned i = 0; i < bone->frameList.count(); ++i) {
        CCFrameData* frame = bone->getFrameData(static_cast<int>(i));
        sink += frame->x + frame->skewX + static_cast<float>(frame->frameIndex) +
                static_cast<float>(frame->getColor().a);
    }
    return sink;
}

// Walks the manager's three dictionaries in turn: armatures and their bones, then each named
// movement of each animation, then the vertex counts of every texture contour.
inline float touchRegistry(CCArmatureDataManager* manager) {
    float sink = 0;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(manager->getArmatureDataDictionary(), element) {
        auto* armature = static_cast<CCArmatureData*>(element->getObject());
        CCDictElement* bone = nullptr;
        CCDICT_FOREACH(&armature->boneDataByName, bone) {
            auto* boneData = static_cast<CCBoneData*>(bone->getObject());
            sink += boneData->x + static_cast<float>(boneData->displayDataList.count());
        }
    }
    CCDICT_FOREACH(manager->getAnimationDataDictionary(), element) {
        auto* animation = static_cast<CCAnimationData*>(element->getObject());
        for (const std::string& name : animation->movementNames) {
            CCMovementData* movement = animation->getMovement(name.c_str());
            // A name listed in movementNames may have no movement behind it; it is skipped rather
            // than dereferenced.
            if (movement == nullptr) continue;
            CCDictElement* bone = nullptr;
            CCDICT_FOREACH(&movement->movementBoneDataByName, bone) {
                sink += touchMovementBone(static_cast<CCMovementBoneData*>(bone->getObject()));
            }
        }
    }
    CCDICT_FOREACH(manager->getTextureDataDictionary(), element) {
        auto* texture = static_cast<CCTextureData*>(element->getObject());
        for (unsigned i = 0; i < texture->contourDataList.count(); ++i) {
            sink += static_cast<float>(texture->getContourData(static_cast<int>(i))->vertexList.count());
        }
    }
    return sink;
}

// Decodes the bytes with `add` under `name`, walks what was registered and empties the registry.
template <typename Add>
int decodeArmatureText(const uint8_t* data, size_t size, const char* name, Add add) {
    // Inputs over 1 MiB (1048576 bytes) return at once, before any pool is pushed or anything is
    // registered.
    if (size > (1u << 20)) return 0;
    // Objects autoreleased while decoding and walking go into this pool, which is popped only
    // after the entries under name are removed.
    CCPoolManager::sharedPoolManager()->push();
    CCArmatureDataManager* manager = CCArmatureDataManager::shared();
    add(reinterpret_cast<const char*>(data), size, name);
    // Writing the sum to a volatile keeps the compiler from dropping the walk, whose result
    // nothing else uses.
    volatile float sink = touchRegistry(manager);
    (void)sink;
    manager->removeConfigFile(name);
    CCPoolManager::sharedPoolManager()->pop();
    // Purging comes last, after removal and the pool pop, so that each input starts from a newly
    // created shared manager.
    CCArmatureDataManager::purge();
    return 0;
}

}  // namespace fuzz
