// The registry of loaded textures, keyed by full path, with asynchronous loading: images are
// decoded on a loader thread and turned into textures on the main thread, one per frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/CCObject.h"
#include "director/CCNotificationObserver.h"
#include "platform/CCImage.h"

namespace tarra {

class CCDictionary;
class CCTexture2D;

class CCTextureCache : public CCObject {
public:
    CCTextureCache();
    // Stops and joins the loader; requests still pending are dropped and release their targets.
    // While requests are pending the scheduler keeps the cache alive through its callback.
    ~CCTextureCache() override;

    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    const char* description();
    CCDictionary* snapshotTextures();

    CCTexture2D* addImage(const char* path);
    // The selector receives the texture on the main thread. A request that cannot be loaded
    // completes without calling it (logged), releasing its target all the same.
    void addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector);
    CCTexture2D* addPVRImage(const char* path);
    CCTexture2D* addETCImage(const char* path);
    // With a null key the texture is not cached and the caller owns its creation reference.
    CCTexture2D* addImageFromCCImage(CCImage* image, const char* key);

    CCTexture2D* textureForKey(const char* key);
    void removeAllTextures();
    void removeUnusedTextures();
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* textureKeyName);
    void dumpCachedTextureInfo();
    void reloadAllTextures() {}

    // Pending asynchronous requests, for tests and the loading screen.
    unsigned int getPendingAsyncCount() const { return m_uAsyncRefCount; }

    static CCImage::EImageFormat computeImageFormatType(const std::string& filename);

private:
    struct AsyncStruct {
        std::string filename;
        CCObject* target;
        SEL_CallFuncO selector;
    };
    struct ImageInfo {
        AsyncStruct* asyncStruct;
        CCImage* image;  // null when the load failed
    };

    void addImageAsyncCallBack(float dt);
    void loadImageThread();
    void completeAsync(ImageInfo* info);
    void stopLoader();

    CCDictionary* m_pTextures;

    std::thread m_loader;
    std::mutex m_requestMutex;
    std::mutex m_imageMutex;
    std::mutex m_sleepMutex;
    std::condition_variable m_sleepCondition;
    std::deque<AsyncStruct*> m_requests;
    std::deque<ImageInfo*> m_images;
    bool m_bQuit = false;
    unsigned int m_uAsyncRefCount = 0;
};

}  // namespace tarra
