/*
 * Keeps one lazily created loader and forwards sprite-sheet loading to the shared sprite-frame
 * cache.
 */
#include "editor/Armature/CCSpriteFrameLoader.h"

#include "sprites/CCSpriteFrameCache.h"

namespace tarra {
namespace extension {

static CCSpriteFrameLoader* s_sharedSpriteFrameLoader = nullptr;

CCSpriteFrameLoader* CCSpriteFrameLoader::shared() {
    // Created on the first call; after purge the next call makes a fresh instance.
    if (s_sharedSpriteFrameLoader == nullptr) s_sharedSpriteFrameLoader = new CCSpriteFrameLoader();
    return s_sharedSpriteFrameLoader;
}

void CCSpriteFrameLoader::purge() {
    delete s_sharedSpriteFrameLoader;
    s_sharedSpriteFrameLoader = nullptr;
}

void CCSpriteFrameLoader::addSpriteFrameFromFile(const char* plistPath, const char* imagePath) {
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plistPath, imagePath);
}

}  // namespace extension
}  // namespace tarra
