/*
 * Loads armature configuration files into the armature data manager, as XML or as JSON depending
 * on the file extension, either at once or on one background thread. The synchronous entry points
 * decode straight into a _DataInfo, which registers each record as it is decoded. For the
 * asynchronous path, the main thread queues a request and the loader thread reads and decodes it
 * into a _DataInfo that keeps the records. A scheduled main-thread callback then takes one result
 * per tick, registers the records, loads sprite sheets and reports progress as done/total. Shared
 * state includes the list of requested files, which blocks a second load, and the pending and
 * total counts; the loader lives from the first asynchronous request until purge.
 */
#include "editor/Armature/CCDataReaderHelper.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

#include "editor/Armature/ArmatureReaderContext.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

namespace tarra {
namespace extension {

// One queued asynchronous load.
struct _AsyncStruct {
    std::string configFilePath;
    // Resolved on the main thread: the file utilities' lookup cache is not thread-safe.
    std::string fullPath;
    std::string fileContent;
    // Asynchronous requests set this to 1 for ".json" or ".ExportJson" and to 0 for every other
    // extension.
    int configType = 0;  // 0 XML, 1 JSON
    std::string baseFilePath;
    // Retained when the request is queued and released after its progress call or in purge.
    CCObject* target = nullptr;
    SEL_SCHEDULE selector = nullptr;
    bool autoLoadSpriteFile = false;
    // The image and plist name an extra sprite sheet, which is loaded only when both are
    // non-empty.
    std::string imagePath;
    std::string plistPath;
};

namespace {

CCDataReaderHelper* s_sharedReader = nullptr;
// Files are added before they are read, so a file that failed to load still counts as requested
// until removeConfigFile removes it.
std::vector<std::string> s_loadedFiles;
float s_positionReadScale = 1.0f;
// s_pendingCount counts requests not yet delivered, and s_totalCount counts all requests since the
// last batch finished. Both drive the progress fraction.
unsigned s_pendingCount = 0;
unsigned s_totalCount = 0;

// Queues, locks and the thread of the asynchronous loader; exists from the first request to purge.
struct AsyncLoader {
    std::deque<_AsyncStruct*> requests;
    std::deque<_DataInfo*> results;
    std::mutex requestLock;
    std::mutex resultLock;
    std::mutex sleepLock;
    std::condition_variable sleepCondition;
    // Serialises the loader thread's file reads with the sprite-sheet loading in the main-thread
    // callback.
    std::mutex fileLock;
    std::atomic<bool> quit{false};
    std::thread thread;
};
AsyncLoader* s_loader = nullptr;

std::string basePathOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "anim/hero.json" gives "anim/". A path without a slash gives an empty base.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string extensionOf(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    // The extension includes the dot: "hero.ExportJson" gives ".ExportJson", and a name without a
    // dot gives an empty string.
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

bool isLoaded(const std::string& path) {
    return std::find(s_loadedFiles.begin(), s_loadedFiles.end(), path) != s_loadedFiles.end();
}

void decode(int configType, const std::string& text, _DataInfo* dataInfo) {
    if (configType == 1) {
        armature_reader::decodeJson(text.data(), text.size(), dataInfo);
    } else {
        armature_reader::decodeXml(text.data(), text.size(), dataInfo);
    }
}

void releaseTarget(_AsyncStruct* request) { CC_SAFE_RELEASE(request->target); }

}  // namespace

// ---- loading context ------------------------------------------------------------------------

_DataInfo::~_DataInfo() {
    // Releases only records still waiting for registration. registerDecoded empties the list after
    // handing each record over.
    for (DecodedRecord& record : decoded) record.data->release();
}

void _DataInfo::addRecord(RecordKind kind, const std::string& name, CCObject* data) {
    // On the loader thread the record is kept instead, because registration with the manager
    // happens on the main thread.
    if (asyncRequest != nullptr) {
        decoded.push_back(DecodedRecord{kind, name, data});
        return;
    }
    CCArmatureDataManager* manager = CCArmatureDataManager::shared();
    const char* path = configFilePath.c_str();
    switch (kind) {
        case kArmature:
            manager->addArmatureData(name.c_str(), static_cast<CCArmatureData*>(data), path);
            break;
        case kAnimation:
            manager->addAnimationData(name.c_str(), static_cast<CCAnimationData*>(data), path);
            break;
        case kTexture:
            manager->addTextureData(name.c_str(), static_cast<CCTextureData*>(data), path);
            break;
    }
    // Drops the reference this context was given once the record has been handed to the manager.
    data->release();
}

CCArmatureData* _DataInfo::findArmatureData(const std::string& name) const {
    // Records decoded in this file are searched newest first, because during an asynchronous load
    // they are not yet in the manager.
    for (auto record = decoded.rbegin(); record != decoded.rend(); ++record) {
        if (record->kind == kArmature && record->name == name)
            return static_cast<CCArmatureData*>(record->data);
    }
    // The manager's data lock is held because this lookup may run on the loader thread while the
    // main thread registers data.
    std::lock_guard<std::recursive_mutex> lock(CCArmatureDataManager::getDataLock());
    return CCArmatureDataManager::shared()->getArmatureData(name.c_str());
}

void _DataInfo::registerDecoded() {
    _AsyncStruct* request = asyncRequest;
    // Clearing the request sends addRecord down the direct path. Swapping the list out stops the
    // destructor from releasing records that addRecord has already released.
    asyncRequest = nullptr;
    std::vector<DecodedRecord> records;
    records.swap(decoded);
    for (const DecodedRecord& record : records) addRecord(record.kind, record.name, record.data);
    asyncRequest = request;
}

// ---- shared decoding steps ------------------------------------------------------------------

namespace armature_reader {

void makeSkewsContinuous(CCMovementBoneData* movementBoneData) {
    const double twoPi = 2.0 * M_PI;
    // The loop walks from the last frame back to the first. A shifted previous frame is then
    // compared with its own predecessor, so one correction carries back through the track.
    for (int k = static_cast<int>(movementBoneData->frameList.count()) - 1; k > 0; --k) {
        CCFrameData* frame = movementBoneData->getFrameData(k);
        CCFrameData* previous = movementBoneData->getFrameData(k - 1);
        const double dX = static_cast<double>(frame->skewX) - previous->skewX;
        const double dY = static_cast<double>(frame->skewY) - previous->skewY;
        if (dX < -M_PI || dX > M_PI) {
            // The previous frame moves by a full turn toward the current one. With previous -3.0
            // and current 3.0, dX is 6.0 > π, so previous becomes about 3.283 and the step shrinks
            // to about -0.283.
            previous->skewX = static_cast<float>(dX < 0 ? previous->skewX - twoPi : previous->skewX + twoPi);
        }
        if (dY < -M_PI || dY > M_PI) {
            previous->skewY = static_cast<float>(dY < 0 ? previous->skewY - twoPi : previous->skewY + twoPi);
        }
    }
}

void appendClosingFrame(CCMovementBoneData* movementBoneData) {
    if (movementBoneData->frameList.count() == 0) return;
    CCFrameData* closing = new CCFrameData();
    closing->copy(static_cast<CCFrameData*>(movementBoneData->frameList.lastObject()));
    // The closing frame repeats the last pose at the index frameCount gives for the movement's
    // duration.
    closing->frameIndex = frameCount(movementBoneData->duration);
    movementBoneData->addFrameData(closing);
    closing->release();
}

}  // namespace armature_reader

// ---- front end ------------------------------------------------------------------------------

CCDataReaderHelper::CCDataReaderHelper()
    : m_delivery(this, schedule_selector(CCDataReaderHelper::addDataAsyncCallBack)) {}

CCDataReaderHelper* CCDataReaderHelper::shared() {
    // Created on first use and released by purge.
    if (s_sharedReader == nullptr) s_sharedReader = new CCDataReaderHelper();
    return s_sharedReader;
}

void CCDataReaderHelper::purge() {
    // The schedule then no longer holds the instance.
    if (s_sharedReader != nullptr) s_sharedReader->m_delivery.unschedule();
    if (s_loader != nullptr) {
        {
            std::lock_guard<std::mutex> sleep(s_loader->sleepLock);
            // quit is set under sleepLock, so a loader checking its wait predicate cannot miss the
            // wake-up.
            s_loader->quit = true;
            s_loader->sleepCondition.notify_one();
        }
        // Once the thread has been joined, the queues are freed without taking their locks.
        if (s_loader->thread.joinable()) s_loader->thread.join();
        // Queued requests and undelivered results go without their progress call.
        for (_AsyncStruct* request : s_loader->requests) {
            releaseTarget(request);
            delete request;
        }
        for (_DataInfo* dataInfo : s_loader->results) {
            releaseTarget(dataInfo->asyncRequest);
            delete dataInfo->asyncRequest;
            delete dataInfo;
        }
        delete s_loader;
        s_loader = nullptr;
        // The counts are reset, so progress after a purge starts over from a new batch.
        s_pendingCount = 0;
        s_totalCount = 0;
    }
    s_loadedFiles.clear();
    CC_SAFE_RELEASE(s_sharedReader);
    s_sharedReader = nullptr;
}

void CCDataReaderHelper::setPositionReadScale(float scale) { s_positionReadScale = scale; }

float CCDataReaderHelper::getPositionReadScale() { return s_positionReadScale; }

void CCDataReaderHelper::addDataFromFile(const char* filePath) {
    const std::string path = filePath;
    // A file is read at most once until removeConfigFile or purge clears it.
    if (isLoaded(path)) return;
    s_loadedFiles.push_back(path);

    const std::string extension = extensionOf(path);
    const bool isXml = extension == ".xml";
    const bool isJson = extension == ".json" || extension == ".ExportJson";

    // Unknown extensions are still marked as requested, but nothing is read.
    if (!isXml && !isJson) return;

    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    const std::string fullPath = fileUtils->fullPathForFilename(filePath);
    unsigned long long size = 0;
    std::unique_ptr<unsigned char[]> bytes(fileUtils->getFileData(fullPath.c_str(), "rb", &size));
    if (!bytes) {
        CCLog("armature: cannot read configuration file %s", filePath);
        return;
    }

    // No asynchronous request is set on this context, so each decoded record goes straight to the
    // manager.
    _DataInfo dataInfo;
    dataInfo.configFilePath = path;
    dataInfo.baseFilePath = basePathOf(path);
    const char* text = reinterpret_cast<const char*>(bytes.get());
    if (isXml) {
        armature_reader::decodeXml(text, static_cast<size_t>(size), &dataInfo);
    } else {
        armature_reader::decodeJson(text, static_cast<size_t>(size), &dataInfo);
    }
}

void CCDataReaderHelper::removeConfigFile(const char* configFile) {
    auto found = std::find(s_loadedFiles.begin(), s_loadedFiles.end(), std::string(configFile));
    if (found != s_loadedFiles.end()) s_loadedFiles.erase(found);
}

bool CCDataReaderHelper::addDataFromXmlText(const char* text, size_t length, const char* configFilePath) {
    _DataInfo dataInfo;
    dataInfo.configFilePath = configFilePath;
    dataInfo.baseFilePath = basePathOf(configFilePath);
    return armature_reader::decodeXml(text, length, &dataInfo);
}

bool CCDataReaderHelper::addDataFromJsonText(const char* text, size_t length, const char* configFilePath) {
    _DataInfo dataInfo;
    dataInfo.configFilePath = configFilePath;
    dataInfo.baseFilePath = basePathOf(configFilePath);
    return armature_reader::decodeJson(text, length, &dataInfo);
}

// ---- asynchronous loading -------------------------------------------------------------------

static float progressFraction() {
    // With nothing requested the fraction is 1. For example, with a total of 4 and 1 still pending
    // it is 0.75.
    if (s_pendingCount == 0 && s_totalCount == 0) return 1.0f;
    return static_cast<float>(s_totalCount - s_pendingCount) / static_cast<float>(s_totalCount);
}

// Loader thread: reads and decodes one request; the records wait in the context for the main thread.
static void loadQueuedRequest(_AsyncStruct* request) {
    {
        // Reading the file under fileLock keeps it from overlapping the main thread's sprite-sheet
        // loading.
        std::lock_guard<std::mutex> file(s_loader->fileLock);
        std::ifstream in(request->fullPath, std::ios::binary);
        if (in) {
            request->fileContent.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            CCLog("armature: cannot read configuration file %s", request->configFilePath.c_str());
        }
    }
    _DataInfo* dataInfo = new _DataInfo();
    dataInfo->asyncRequest = request;
    dataInfo->asyncAutoLoadSpriteFile = request->autoLoadSpriteFile;
    dataInfo->configFilePath = request->configFilePath;
    dataInfo->baseFilePath = request->baseFilePath;
    // Empty or unreadable content still produces a result, so the request is delivered and counted
    // as done.
    if (!request->fileContent.empty()) decode(request->configType, request->fileContent, dataInfo);
    // The raw text is freed once it has been decoded, before the result waits in the queue.
    request->fileContent.clear();

    std::lock_guard<std::mutex> result(s_loader->resultLock);
    s_loader->results.push_back(dataInfo);
}

static void loaderThread(AsyncLoader* loader) {
    while (!loader->quit) {
        _AsyncStruct* request = nullptr;
        {
            std::lock_guard<std::mutex> requests(loader->requestLock);
            if (!loader->requests.empty()) {
                request = loader->requests.front();
                loader->requests.pop_front();
            }
        }
        if (request != nullptr) {
            loadQueuedRequest(request);
            // The loop goes straight back for the next request without sleeping.
            continue;
        }
        std::unique_lock<std::mutex> sleep(loader->sleepLock);
        // The predicate checks quit and the queue under requestLock, so a request queued before
        // the wait does not leave the thread asleep.
        loader->sleepCondition.wait(sleep, [loader] {
            if (loader->quit) return true;
            std::lock_guard<std::mutex> requests(loader->requestLock);
            return !loader->requests.empty();
        });
    }
}

void CCDataReaderHelper::addDataFromFileAsync(const char* imagePath, const char* plistPath,
                                              const char* filePath, CCObject* target, SEL_SCHEDULE selector) {
    const std::string path = filePath;
    if (isLoaded(path)) {
        // A repeated file reports the current fraction at once; with nothing pending that is 1.
        if (target != nullptr && selector != nullptr) (target->*selector)(progressFraction());
        return;
    }
    s_loadedFiles.push_back(path);

    if (s_loader == nullptr) {
        s_loader = new AsyncLoader();
        // The loader thread starts with the first asynchronous request and runs until purge.
        s_loader->thread = std::thread(loaderThread, s_loader);
    }
    // Delivery is scheduled only when the pending count goes from 0 to 1, so it is never scheduled
    // twice.
    if (s_pendingCount == 0) m_delivery.schedule();
    ++s_pendingCount;
    ++s_totalCount;
    CC_SAFE_RETAIN(target);

    _AsyncStruct* request = new _AsyncStruct();
    request->configFilePath = path;
    request->fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(filePath);
    request->baseFilePath = basePathOf(path);
    request->target = target;
    request->selector = selector;
    request->autoLoadSpriteFile = CCArmatureDataManager::shared()->isAutoLoadSpriteFile();
    request->imagePath = imagePath;
    request->plistPath = plistPath;
    const std::string extension = extensionOf(path);
    request->configType = (extension == ".json" || extension == ".ExportJson") ? 1 : 0;

    {
        std::lock_guard<std::mutex> requests(s_loader->requestLock);
        s_loader->requests.push_back(request);
    }
    // The notify happens under sleepLock to pair with the loader's wait.
    std::lock_guard<std::mutex> sleep(s_loader->sleepLock);
    s_loader->sleepCondition.notify_one();
}

void CCDataReaderHelper::addDataAsyncCallBack(float dt) {
    (void)dt;
    if (s_loader == nullptr) return;
    _DataInfo* dataInfo = nullptr;
    {
        std::lock_guard<std::mutex> result(s_loader->resultLock);
        // Each tick delivers at most one result, so a batch of three files takes at least three
        // ticks.
        if (s_loader->results.empty()) return;
        dataInfo = s_loader->results.front();
        s_loader->results.pop_front();
    }
    std::unique_ptr<_DataInfo> owner(dataInfo);
    // The request is owned here and freed when the callback returns, after its target has been
    // released.
    std::unique_ptr<_AsyncStruct> request(dataInfo->asyncRequest);

    // The records are registered before any sprite sheet is loaded.
    dataInfo->registerDecoded();
    CCArmatureDataManager* manager = CCArmatureDataManager::shared();
    if (!request->imagePath.empty() && !request->plistPath.empty()) {
        std::lock_guard<std::mutex> file(s_loader->fileLock);
        manager->addSpriteFrameFromFile(request->plistPath.c_str(), request->imagePath.c_str(), "");
    }
    while (!dataInfo->spriteSheetQueue.empty()) {
        // Each queued sheet name gets the config's base path in front, and ".plist" and ".png" are
        // appended to it.
        const std::string sheet = request->baseFilePath + dataInfo->spriteSheetQueue.front();
        {
            std::lock_guard<std::mutex> file(s_loader->fileLock);
            manager->addSpriteFrameFromFile((sheet + ".plist").c_str(), (sheet + ".png").c_str(), "");
        }
        dataInfo->spriteSheetQueue.pop();
    }

    // The count drops before the progress call. Of three requests, the first delivery reports (3 -
    // 2) / 3 ≈ 0.33.
    --s_pendingCount;
    if (request->target != nullptr && request->selector != nullptr) {
        (request->target->*(request->selector))(progressFraction());
    }
    releaseTarget(request.get());

    if (s_pendingCount == 0) {
        // Resetting the total makes the next batch's progress start from zero.
        s_totalCount = 0;
        m_delivery.unschedule();
    }
}

}  // namespace extension
}  // namespace tarra
