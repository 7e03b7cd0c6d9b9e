/*
 * Keeps one process-wide registry of armature, animation and texture records keyed by id, with
 * every access taken under a single recursive lock. Each config file gets a record of the ids and
 * plist files loaded from it, so removeConfigFile can remove exactly those entries and sprite
 * frames. The load methods create that record, set autoLoadSpriteFile and hand the file to
 * CCDataReaderHelper, synchronously or asynchronously. The add methods list each stored id under
 * the file's record.
 */
#include "editor/Armature/CCArmatureDataManager.h"

#include "editor/Armature/CCDataReaderHelper.h"
#include "editor/Armature/CCSpriteFrameLoader.h"
#include "sprites/CCSpriteFrameCache.h"

namespace tarra {
namespace extension {

using DataLock = std::lock_guard<std::recursive_mutex>;

static CCArmatureDataManager* s_sharedArmatureDataManager = nullptr;

const char* getArmatureVersion() { return "1.0.0.0"; }

// A function-local static exists before its first use. It is recursive because locked methods call
// others that take it again, such as removeConfigFile calling removeArmatureData and
// getRelativeData.
std::recursive_mutex& CCArmatureDataManager::getDataLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Created on first call. If init fails, the object is deleted, null is returned and the next call
// tries again; shared itself takes no lock.
CCArmatureDataManager* CCArmatureDataManager::shared() {
    if (s_sharedArmatureDataManager == nullptr) {
        CCArmatureDataManager* manager = new CCArmatureDataManager();
        if (!manager->init()) {
            delete manager;
            return nullptr;
        }
        s_sharedArmatureDataManager = manager;
    }
    return s_sharedArmatureDataManager;
}

// The reader and sprite frame helpers are purged before the manager is released, and a later
// shared call builds a fresh, empty manager.
void CCArmatureDataManager::purge() {
    CCSpriteFrameLoader::purge();
    CCDataReaderHelper::purge();
    CC_SAFE_RELEASE(s_sharedArmatureDataManager);
    s_sharedArmatureDataManager = nullptr;
}

CCArmatureDataManager::~CCArmatureDataManager() {
    DataLock lock(getDataLock());
    // Each dictionary may be null, so each is checked before it is emptied.
    for (CCDictionary* dictionary : {armatureDataByName, animationDataByName, textureDataByName}) {
        if (dictionary != nullptr) dictionary->removeAllObjects();
    }
    relativeDataByConfigFile.clear();
    CC_SAFE_RELEASE(armatureDataByName);
    CC_SAFE_RELEASE(animationDataByName);
    CC_SAFE_RELEASE(textureDataByName);
}

bool CCArmatureDataManager::init() {
    DataLock lock(getDataLock());
    // Any dictionary from an earlier init is released first. The new one is retained so it
    // outlives the autorelease from create.
    for (CCDictionary** dictionary : {&armatureDataByName, &animationDataByName, &textureDataByName}) {
        CC_SAFE_RELEASE(*dictionary);
        *dictionary = CCDictionary::create();
        CC_SAFE_RETAIN(*dictionary);
    }
    return true;
}

// Notes the name under the file, then stores the record; nothing at all without a dictionary.
static void registerData(CCArmatureDataManager* manager, CCDictionary* dictionary,
                         std::vector<std::string> CCRelativeData::*names, const char* id, CCObject* data,
                         const char* configFilePath) {
    if (dictionary == nullptr) return;
    (manager->getRelativeData(configFilePath)->*names).push_back(id);
    // An id registered twice is listed twice in the file's record.
    dictionary->setObject(data, id);
}

static CCObject* lookUp(CCDictionary* dictionary, const char* id) {
    // A null dictionary reads as no record.
    return dictionary != nullptr ? dictionary->objectForKey(id) : nullptr;
}

static void removeData(CCDictionary* dictionary, const char* id) {
    if (dictionary != nullptr) dictionary->removeObjectForKey(id);
}

void CCArmatureDataManager::addArmatureData(const char* id, CCArmatureData* armatureData,
                                            const char* configFilePath) {
    DataLock lock(getDataLock());
    registerData(this, armatureDataByName, &CCRelativeData::armatureNames, id, armatureData, configFilePath);
}

CCArmatureData* CCArmatureDataManager::getArmatureData(const char* id) {
    DataLock lock(getDataLock());
    return static_cast<CCArmatureData*>(lookUp(armatureDataByName, id));
}

void CCArmatureDataManager::removeArmatureData(const char* id) {
    DataLock lock(getDataLock());
    removeData(armatureDataByName, id);
}

void CCArmatureDataManager::addAnimationData(const char* id, CCAnimationData* animationData,
                                             const char* configFilePath) {
    DataLock lock(getDataLock());
    registerData(this, animationDataByName, &CCRelativeData::animationNames, id, animationData,
                 configFilePath);
}

CCAnimationData* CCArmatureDataManager::getAnimationData(const char* id) {
    DataLock lock(getDataLock());
    return static_cast<CCAnimationData*>(lookUp(animationDataByName, id));
}

void CCArmatureDataManager::removeAnimationData(const char* id) {
    DataLock lock(getDataLock());
    removeData(animationDataByName, id);
}

void CCArmatureDataManager::addTextureData(const char* id, CCTextureData* textureData,
                                           const char* configFilePath) {
    DataLock lock(getDataLock());
    registerData(this, textureDataByName, &CCRelativeData::textureNames, id, textureData, configFilePath);
}

CCTextureData* CCArmatureDataManager::getTextureData(const char* id) {
    DataLock lock(getDataLock());
    return static_cast<CCTextureData*>(lookUp(textureDataByName, id));
}

void CCArmatureDataManager::removeTextureData(const char* id) {
    DataLock lock(getDataLock());
    removeData(textureDataByName, id);
}

void CCArmatureDataManager::loadConfigFile(const char* configFilePath) {
    // The record exists before any data is read. emplace keeps an existing record, so reloading a
    // file appends to its old lists.
    addRelativeData(configFilePath);
    autoLoadSpriteFile = true;
    CCDataReaderHelper::addDataFromFile(configFilePath);
}

void CCArmatureDataManager::loadConfigFileWithImage(const char* imagePath, const char* plistPath,
                                                    const char* configFilePath) {
    addRelativeData(configFilePath);
    // With an explicit image, sprite loading is turned off for the reader. The given plist and
    // image are added after the data, under the same config file.
    autoLoadSpriteFile = false;
    CCDataReaderHelper::addDataFromFile(configFilePath);
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
}

void CCArmatureDataManager::loadConfigFileAsync(const char* configFilePath, CCObject* target,
                                                SEL_SCHEDULE selector) {
    addRelativeData(configFilePath);
    autoLoadSpriteFile = true;
    // Empty image and plist paths are passed when only the config file is given.
    CCDataReaderHelper::shared()->addDataFromFileAsync("", "", configFilePath, target, selector);
}

void CCArmatureDataManager::loadConfigFileAsync(const char* imagePath, const char* plistPath,
                                                const char* configFilePath, CCObject* target,
                                                SEL_SCHEDULE selector) {
    addRelativeData(configFilePath);
    autoLoadSpriteFile = false;
    CCDataReaderHelper::shared()->addDataFromFileAsync(imagePath, plistPath, configFilePath, target,
                                                       selector);
}

void CCArmatureDataManager::removeConfigFile(const char* configFilePath) {
    {
        // Held through every removal below; the reader helper's own removeConfigFile runs after
        // the lock is released.
        DataLock lock(getDataLock());
        // A copy: the removals below must not see the record change under them.
        const CCRelativeData data = *getRelativeData(configFilePath);
        for (const std::string& name : data.armatureNames) removeArmatureData(name.c_str());
        for (const std::string& name : data.animationNames) removeAnimationData(name.c_str());
        for (const std::string& name : data.textureNames) removeTextureData(name.c_str());
        for (const std::string& plist : data.plistFiles) {
            CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(plist.c_str());
        }
        // getRelativeData above creates an empty record for an unknown file, so that case removes
        // nothing and just erases the new record.
        relativeDataByConfigFile.erase(configFilePath);
    }
    CCDataReaderHelper::removeConfigFile(configFilePath);
}

void CCArmatureDataManager::addSpriteFrameFromFile(const char* plistPath, const char* imagePath,
                                                   const char* configFilePath) {
    {
        DataLock lock(getDataLock());
        // The plist is recorded under the lock, and the sprite frame loader runs outside it.
        getRelativeData(configFilePath)->plistFiles.push_back(plistPath);
    }
    CCSpriteFrameLoader::shared()->addSpriteFrameFromFile(plistPath, imagePath);
}

CCRelativeData* CCArmatureDataManager::getRelativeData(const char* configFilePath) {
    DataLock lock(getDataLock());
    // operator[] creates an empty record on first use, so this never returns null.
    return &relativeDataByConfigFile[configFilePath];
}

void CCArmatureDataManager::addRelativeData(const char* configFilePath) {
    DataLock lock(getDataLock());
    // emplace leaves an existing record as it is.
    relativeDataByConfigFile.emplace(configFilePath, CCRelativeData());
}

}  // namespace extension
}  // namespace tarra
