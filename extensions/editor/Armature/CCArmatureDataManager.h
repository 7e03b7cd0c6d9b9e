// Process-wide registry of armature, animation and texture data, with what each configuration
// file added so that the file can be unloaded again.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/CCDictionary.h"
#include "director/CCTimer.h"
#include "editor/Armature/CCDatas.h"

namespace tarra {
namespace extension {

// What one configuration file registered; names may repeat.
struct CCRelativeData {
    std::vector<std::string> plistFiles;
    std::vector<std::string> armatureNames;
    std::vector<std::string> animationNames;
    std::vector<std::string> textureNames;
};

// The armature system's version text.
const char* getArmatureVersion();

class CCArmatureDataManager : public CCObject {
public:
    static CCArmatureDataManager* shared();
    // Ends the sprite-sheet loader, the reader (joining its loader thread) and the manager.
    static void purge();

    ~CCArmatureDataManager() override;

    virtual bool init();

    void addArmatureData(const char* id, CCArmatureData* armatureData, const char* configFilePath = "");
    CCArmatureData* getArmatureData(const char* id);
    void removeArmatureData(const char* id);

    void addAnimationData(const char* id, CCAnimationData* animationData, const char* configFilePath = "");
    CCAnimationData* getAnimationData(const char* id);
    void removeAnimationData(const char* id);

    void addTextureData(const char* id, CCTextureData* textureData, const char* configFilePath = "");
    CCTextureData* getTextureData(const char* id);
    void removeTextureData(const char* id);

    void loadConfigFile(const char* configFilePath);
    void loadConfigFileWithImage(const char* imagePath, const char* plistPath, const char* configFilePath);
    void loadConfigFileAsync(const char* configFilePath, CCObject* target, SEL_SCHEDULE selector);
    void loadConfigFileAsync(const char* imagePath, const char* plistPath, const char* configFilePath,
                             CCObject* target, SEL_SCHEDULE selector);
    // Unloads every name, texture and sprite sheet the file added, and lets it be loaded again.
    virtual void removeConfigFile(const char* configFilePath);

    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath,
                                const char* configFilePath = "");

    bool isAutoLoadSpriteFile() const { return autoLoadSpriteFile; }

    // Callers walking these while a loader thread runs hold getDataLock().
    CCDictionary* getArmatureDataDictionary() { return armatureDataByName; }
    CCDictionary* getAnimationDataDictionary() { return animationDataByName; }
    CCDictionary* getTextureDataDictionary() { return textureDataByName; }

    // The file's record, created empty when absent.
    CCRelativeData* getRelativeData(const char* configFilePath);
    void addRelativeData(const char* configFilePath);

    // Guards the registry against the reader's loader thread; re-entrant.
    static std::recursive_mutex& getDataLock();

    CCDictionary* armatureDataByName = nullptr;
    CCDictionary* animationDataByName = nullptr;
    CCDictionary* textureDataByName = nullptr;
    bool autoLoadSpriteFile = false;
    std::map<std::string, CCRelativeData> relativeDataByConfigFile;
};

}  // namespace extension
}  // namespace tarra
