/*
 * Caches textures in a dictionary keyed by path and loads them either on the calling thread or
 * through one background loader thread. Synchronous loads decode the file, build a CCTexture2D and
 * store it. addImageAsync queues a request for the loader, which only decodes. A scheduled
 * main-thread callback then turns one decoded image per tick into a texture, stores it and calls
 * the requester's selector. The request queue and the image queue each have their own mutex, and
 * m_sleepMutex guards the quit flag and the loader's wait.
 */
#include "renderer/CCTextureCache.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "director/CCTimer.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCTexture2D.h"

namespace tarra {

namespace {

CCTextureCache* s_sharedTextureCache = nullptr;

std::string toLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

CCTextureCache::CCTextureCache() : m_pTextures(new CCDictionary()) {}

CCTextureCache::~CCTextureCache() {
    // The scheduler retains the cache while its callback is scheduled, so pending requests reach
    // this point only after the director's purge unscheduled everything.
    stopLoader();
    CC_SAFE_RELEASE(m_pTextures);
}

void CCTextureCache::stopLoader() {
    if (m_loader.joinable()) {
        {
            std::lock_guard<std::mutex> sleepLock(m_sleepMutex);
            // The quit flag is set under the sleep mutex, so the loader cannot test it and then
            // start waiting after the notify has already been sent.
            m_bQuit = true;
        }
        m_sleepCondition.notify_one();
        m_loader.join();
    }
    // Nothing is left to complete them: drop what is queued, releasing the targets.
    for (AsyncStruct* request : m_requests) {
        CC_SAFE_RELEASE(request->target);
        delete request;
    }
    m_requests.clear();
    for (ImageInfo* info : m_images) {
        CC_SAFE_RELEASE(info->asyncStruct->target);
        CC_SAFE_RELEASE(info->image);
        delete info->asyncStruct;
        delete info;
    }
    m_images.clear();
}

CCTextureCache* CCTextureCache::sharedTextureCache() {
    // The cache is created on the first call. After purgeSharedTextureCache, the next call creates
    // a fresh one.
    if (!s_sharedTextureCache) s_sharedTextureCache = new CCTextureCache();
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() { CC_SAFE_RELEASE_NULL(s_sharedTextureCache); }

const char* CCTextureCache::description() {
    return CCString::createWithFormat("<CCTextureCache | Number of textures = %u>", m_pTextures->count())
        ->getCString();
}

CCDictionary* CCTextureCache::snapshotTextures() {
    // The snapshot is a separate, autoreleased dictionary holding the same textures, so callers
    // can iterate it while the cache itself changes.
    CCDictionary* snapshot = new CCDictionary();
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pTextures, element) { snapshot->setObject(element->getObject(), element->getStrKey()); }
    snapshot->autorelease();
    return snapshot;
}

CCImage::EImageFormat CCTextureCache::computeImageFormatType(const std::string& filename) {
    // The matching is case-sensitive and only the listed spellings are recognized. For example,
    // "a.Png" matches none of them, so the loader posts a null image and the request completes as
    // a failure.
    if (contains(filename, ".jpg") || contains(filename, ".jpeg")) return CCImage::kFmtJpg;
    if (contains(filename, ".png") || contains(filename, ".PNG")) return CCImage::kFmtPng;
    if (contains(filename, ".tiff") || contains(filename, ".TIFF")) return CCImage::kFmtTiff;
    if (contains(filename, ".webp") || contains(filename, ".WEBP")) return CCImage::kFmtWebp;
    return CCImage::kFmtUnKnown;
}

void CCTextureCache::addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector) {
    if (!path) return;
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    if (CCTexture2D* texture = static_cast<CCTexture2D*>(m_pTextures->objectForKey(fullPath))) {
        // A texture that is already cached is delivered at once, on the calling thread, without
        // touching the loader.
        if (target && selector) (target->*selector)(texture);
        return;
    }
    // The loader thread is started lazily and keeps running until stopLoader.
    if (!m_loader.joinable()) {
        m_bQuit = false;
        m_loader = std::thread(&CCTextureCache::loadImageThread, this);
    }
    // m_uAsyncRefCount counts requests that have not completed yet. The callback is scheduled only
    // when the first one arrives and is unscheduled in addAsyncCallBack when the count returns to
    // zero.
    if (m_uAsyncRefCount == 0) {
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CCTextureCache::addImageAsyncCallBack), this, 0, false);
    }
    ++m_uAsyncRefCount;
    // The target stays retained until completeAsync or stopLoader releases it, so it outlives the
    // request.
    CC_SAFE_RETAIN(target);
    auto* request = new AsyncStruct{fullPath, target, selector};
    {
        std::lock_guard<std::mutex> requestLock(m_requestMutex);
        m_requests.push_back(request);
    }
    { std::lock_guard<std::mutex> sleepLock(m_sleepMutex); }
    m_sleepCondition.notify_one();
}

// Loader thread: decodes images only; never touches the dictionary, GL or the scheduler.
void CCTextureCache::loadImageThread() {
    for (;;) {
        AsyncStruct* request = nullptr;
        {
            std::unique_lock<std::mutex> sleepLock(m_sleepMutex);
            // The inner loop re-checks the quit flag and the queue after every wakeup, so spurious
            // wakeups just loop back into the wait.
            for (;;) {
                if (m_bQuit) return;
                {
                    std::lock_guard<std::mutex> requestLock(m_requestMutex);
                    if (!m_requests.empty()) {
                        request = m_requests.front();
                        m_requests.pop_front();
                    }
                }
                if (request) break;
                m_sleepCondition.wait(sleepLock);
            }
        }
        CCImage* image = nullptr;
        // The format is guessed from the resolved full path using the case-sensitive extension
        // list.
        const CCImage::EImageFormat type = computeImageFormatType(request->filename);
        if (type != CCImage::kFmtUnKnown) {
            image = new CCImage();
            if (!image->initWithImageFileThreadSafe(request->filename.c_str(), type)) {
                image->release();
                image = nullptr;
            }
        }
        // Failures are posted too, so the main thread completes every request.
        auto* info = new ImageInfo{request, image};
        std::lock_guard<std::mutex> imageLock(m_imageMutex);
        m_images.push_back(info);
    }
}

void CCTextureCache::addImageAsyncCallBack(float dt) {
    (void)dt;
    ImageInfo* info = nullptr;
    {
        std::lock_guard<std::mutex> imageLock(m_imageMutex);
        // At most one decoded image is completed per scheduler tick.
        if (m_images.empty()) return;
        info = m_images.front();
        m_images.pop_front();
    }
    completeAsync(info);
    if (--m_uAsyncRefCount == 0) {
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CCTextureCache::addImageAsyncCallBack), this);
    }
}

void CCTextureCache::completeAsync(ImageInfo* info) {
    AsyncStruct* request = info->asyncStruct;
    CCTexture2D* texture = nullptr;
    if (info->image) {
        texture = new CCTexture2D();
        if (texture->initWithImage(info->image)) {
            // The texture is stored under the full path taken from the request, the same key that
            // addImageAsync looked up.
            m_pTextures->setObject(texture, request->filename);
            texture->autorelease();
        } else {
            texture->release();
            texture = nullptr;
        }
    }
    if (texture) {
        if (request->target && request->selector) (request->target->*request->selector)(texture);
    } else {
        CCLog("CCTextureCache: cannot load %s asynchronously", request->filename.c_str());
    }
    CC_SAFE_RELEASE(request->target);
    CC_SAFE_RELEASE(info->image);
    delete request;
    delete info;
}

CCTexture2D* CCTextureCache::addImage(const char* path) {
    if (!path) return nullptr;
    // Cache keys are full paths, so different relative spellings of the same file share one entry.
    // A path that cannot be resolved yields null.
    const std::string key = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    if (key.empty()) return nullptr;
    if (CCTexture2D* texture = static_cast<CCTexture2D*>(m_pTextures->objectForKey(key))) return texture;

    const std::string lowerCase = toLower(key);
    // PVR and PKM files are detected by case-insensitive substring and handed on with the full
    // path, which also becomes their cache key.
    if (contains(lowerCase, ".pvr")) return addPVRImage(key.c_str());
    if (contains(lowerCase, ".pkm")) return addETCImage(key.c_str());

    CCImage::EImageFormat format = CCImage::kFmtUnKnown;
    if (contains(lowerCase, ".png")) {
        format = CCImage::kFmtPng;
    } else if (contains(lowerCase, ".jpg") || contains(lowerCase, ".jpeg")) {
        format = CCImage::kFmtJpg;
    } else if (contains(lowerCase, ".tif")) {
        format = CCImage::kFmtTiff;
    } else if (contains(lowerCase, ".webp")) {
        format = CCImage::kFmtWebp;
    }

    CCImage* image = new CCImage();
    CCTexture2D* texture = nullptr;
    if (image->initWithImageFile(key.c_str(), format)) {
        texture = new CCTexture2D();
        if (texture->initWithImage(image)) {
            m_pTextures->setObject(texture, key);
            // After this release, the reference that remains is the one counted for the cache
            // entry. removeUnusedTextures relies on that count.
            texture->release();
        } else {
            texture->release();
            texture = nullptr;
        }
    }
    image->release();
    return texture;
}

CCTexture2D* CCTextureCache::addPVRImage(const char* path) {
    if (!path) return nullptr;
    // The key is the given path as it stands, not re-resolved. Calls from addImage pass a full
    // path already, so both entry points use the same key.
    const std::string key = path;
    if (CCTexture2D* texture = static_cast<CCTexture2D*>(m_pTextures->objectForKey(key))) return texture;
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(key.c_str());
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initWithPVRFile(fullPath.c_str())) {
        CCLog("CCTextureCache: cannot load PVR %s", key.c_str());
        texture->release();
        return nullptr;
    }
    m_pTextures->setObject(texture, key);
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::addETCImage(const char* path) {
    if (!path) return nullptr;
    const std::string key = path;
    if (CCTexture2D* texture = static_cast<CCTexture2D*>(m_pTextures->objectForKey(key))) return texture;
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(key.c_str());
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initWithETCFile(fullPath.c_str())) {
        texture->release();
        return nullptr;
    }
    m_pTextures->setObject(texture, key);
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::addImageFromCCImage(CCImage* image, const char* key) {
    if (!image) return nullptr;
    std::string forKey;
    if (key) {
        forKey = CCFileUtils::sharedFileUtils()->fullPathForFilename(key);
        if (CCTexture2D* texture = static_cast<CCTexture2D*>(m_pTextures->objectForKey(forKey)))
            return texture;
    }
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    // Without a key the texture is not cached, and it is returned still holding the reference from
    // new.
    if (key) {
        m_pTextures->setObject(texture, forKey);
        texture->autorelease();
    }
    return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) {
    if (!key) return nullptr;
    return static_cast<CCTexture2D*>(
        m_pTextures->objectForKey(CCFileUtils::sharedFileUtils()->fullPathForFilename(key)));
}

void CCTextureCache::removeAllTextures() { m_pTextures->removeAllObjects(); }

void CCTextureCache::removeUnusedTextures() {
    if (m_pTextures->count() == 0) return;
    std::vector<std::string> unused;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pTextures, element) {
        // A retain count of one is treated as "only the cache holds it". Keys are collected first
        // and removed after the walk, so the dictionary is not changed while it is being iterated.
        if (element->getObject()->retainCount() == 1) unused.emplace_back(element->getStrKey());
    }
    for (const std::string& key : unused) m_pTextures->removeObjectForKey(key);
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
    if (!texture) return;
    std::vector<std::string> keys;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pTextures, element) {
        // One texture may be stored under several keys, and every one of them is removed.
        if (element->getObject() == texture) keys.emplace_back(element->getStrKey());
    }
    for (const std::string& key : keys) m_pTextures->removeObjectForKey(key);
}

void CCTextureCache::removeTextureForKey(const char* textureKeyName) {
    if (!textureKeyName) return;
    m_pTextures->removeObjectForKey(CCFileUtils::sharedFileUtils()->fullPathForFilename(textureKeyName));
}

void CCTextureCache::dumpCachedTextureInfo() {
    // Walks the textures and their byte sizes; nothing is shown on this platform.
    unsigned long long totalBytes = 0;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pTextures, element) {
        auto* texture = static_cast<CCTexture2D*>(element->getObject());
        // Bytes are bits per pixel times the pixel count divided by 8. For example, 32 bits at 256
        // by 256 pixels gives 262144 bytes.
        totalBytes += static_cast<unsigned long long>(texture->bitsPerPixelForFormat()) *
                      texture->getPixelsWide() * texture->getPixelsHigh() / 8;
    }
    (void)totalBytes;
}

}  // namespace tarra
