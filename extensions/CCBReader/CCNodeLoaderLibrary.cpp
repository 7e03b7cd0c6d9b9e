/*
 * Keeps a name-to-loader map that the reader consults to build each node class, and holds one
 * reference to every loader it stores. Instances come from library(), which is autoreleased, or
 * from the shared instance, which is created with its own reference and freed only by
 * purgeSharedCCNodeLoaderLibrary. Registration retains a loader only when its name is new;
 * unregister and purge(true) give those references back, and the destructor runs purge(true).
 */
#include "CCBReader/CCNodeLoaderLibrary.h"

#include "CCBReader/CCBFileLoader.h"
#include "CCBReader/CCControlButtonLoader.h"
#include "CCBReader/CCLabelBMFontLoader.h"
#include "CCBReader/CCLabelTTFLoader.h"
#include "CCBReader/CCLayerColorLoader.h"
#include "CCBReader/CCLayerGradientLoader.h"
#include "CCBReader/CCLayerLoader.h"
#include "CCBReader/CCMenuItemImageLoader.h"
#include "CCBReader/CCMenuLoader.h"
#include "CCBReader/CCParticleSystemQuadLoader.h"
#include "CCBReader/CCScale9SpriteLoader.h"
#include "CCBReader/CCScrollViewLoader.h"
#include "CCBReader/CCSpriteLoader.h"

namespace tarra::extension {

namespace {

// Created on first use by sharedCCNodeLoaderLibrary and reset to null by
// purgeSharedCCNodeLoaderLibrary.
CCNodeLoaderLibrary* s_sharedLibrary = nullptr;

}  // namespace

// Releases every stored loader, so a loader outlives the library only if something else also
// retained it.
CCNodeLoaderLibrary::~CCNodeLoaderLibrary() { purge(true); }

CCNodeLoaderLibrary* CCNodeLoaderLibrary::library() {
    auto* library = new CCNodeLoaderLibrary();
    // Autoreleased, so the caller must retain it to keep it past the current autorelease pool.
    library->autorelease();
    return library;
}

CCNodeLoaderLibrary* CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary() {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::library();
    library->registerDefaultCCNodeLoaders();
    return library;
}

CCNodeLoaderLibrary* CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary() {
    // Built once with the default loaders; every later call returns that same object.
    if (!s_sharedLibrary) {
        s_sharedLibrary = new CCNodeLoaderLibrary();
        s_sharedLibrary->registerDefaultCCNodeLoaders();
    }
    return s_sharedLibrary;
}

// Drops the shared reference and nulls the pointer, so the next sharedCCNodeLoaderLibrary call
// builds a fresh library.
void CCNodeLoaderLibrary::purgeSharedCCNodeLoaderLibrary() { CC_SAFE_RELEASE_NULL(s_sharedLibrary); }

// Each loader() result is autoreleased; registering it is what keeps it alive inside this library.
void CCNodeLoaderLibrary::registerDefaultCCNodeLoaders() {
    registerCCNodeLoader("CCNode", CCNodeLoader::loader());
    registerCCNodeLoader("CCLayer", CCLayerLoader::loader());
    registerCCNodeLoader("CCLayerColor", CCLayerColorLoader::loader());
    registerCCNodeLoader("CCLayerGradient", CCLayerGradientLoader::loader());
    registerCCNodeLoader("CCSprite", CCSpriteLoader::loader());
    registerCCNodeLoader("CCLabelBMFont", CCLabelBMFontLoader::loader());
    registerCCNodeLoader("CCLabelTTF", CCLabelTTFLoader::loader());
    registerCCNodeLoader("CCScale9Sprite", CCScale9SpriteLoader::loader());
    registerCCNodeLoader("CCScrollView", CCScrollViewLoader::loader());
    registerCCNodeLoader("CCBFile", CCBFileLoader::loader());
    registerCCNodeLoader("CCMenu", CCMenuLoader::loader());
    registerCCNodeLoader("CCMenuItemImage", CCMenuItemImageLoader::loader());
    registerCCNodeLoader("CCControlButton", CCControlButtonLoader::loader());
    registerCCNodeLoader("CCParticleSystemQuad", CCParticleSystemQuadLoader::loader());
}

void CCNodeLoaderLibrary::registerCCNodeLoader(const char* pClassName, CCNodeLoader* pCCNodeLoader) {
    if (!pClassName || !pCCNodeLoader) return;
    // emplace leaves an existing entry untouched, so the retain runs only for a new name;
    // registering "CCSprite" twice keeps the first loader, and the second is neither stored nor
    // retained.
    if (mCCNodeLoaders.emplace(pClassName, pCCNodeLoader).second) pCCNodeLoader->retain();
}

void CCNodeLoaderLibrary::unregisterCCNodeLoader(const char* pClassName) {
    if (!pClassName) return;
    auto it = mCCNodeLoaders.find(pClassName);
    if (it == mCCNodeLoaders.end()) return;
    // Release comes before erase, while the iterator still points at the entry's loader.
    it->second->release();
    mCCNodeLoaders.erase(it);
}

CCNodeLoader* CCNodeLoaderLibrary::getCCNodeLoader(const char* pClassName) {
    // A null name finds nothing, the same as a name that was never registered.
    if (!pClassName) return nullptr;
    auto it = mCCNodeLoaders.find(pClassName);
    return it == mCCNodeLoaders.end() ? nullptr : it->second;
}

void CCNodeLoaderLibrary::purge(bool pDelete) {
    if (pDelete) {
        // With pDelete false the map is emptied without releasing the loaders.
        for (auto& entry : mCCNodeLoaders) entry.second->release();
    }
    mCCNodeLoaders.clear();
}

}  // namespace tarra::extension
