// The process-wide registry of named sprite frames: reads sprite-sheet property lists (formats 0
// to 3, with aliases in format 3), keeps frames by name and removes them by name, by sheet, by
// texture or when nothing else uses them.
#pragma once

#include <set>
#include <string>

#include "base/CCObject.h"

namespace tarra {

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

class CCSpriteFrameCache : public CCObject {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    CCSpriteFrameCache() = default;
    ~CCSpriteFrameCache() override;
    bool init();

    // Loads a sheet once per name; its texture is "metadata"/"textureFileName" beside the plist,
    // else the plist name with ".png" in place of its extension.
    void addSpriteFramesWithFile(const char* plist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* plist, CCTexture2D* texture);
    void addSpriteFramesWithDictionary(CCDictionary* dictionary, CCTexture2D* texture);
    void addSpriteFrame(CCSpriteFrame* frame, const char* frameName);

    // The frame of that name, else the frame an alias of that name maps to; null otherwise.
    CCSpriteFrame* spriteFrameByName(const char* name);

    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* name);
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromDictionary(CCDictionary* dictionary);
    void removeSpriteFramesFromTexture(CCTexture2D* texture);

private:
    CCSpriteFrameCache(const CCSpriteFrameCache&) = delete;
    CCSpriteFrameCache& operator=(const CCSpriteFrameCache&) = delete;

    // `source` names the sheet in log lines.
    void addFramesFromSheet(CCDictionary* dictionary, CCTexture2D* texture, const char* source);
    // A new dictionary the caller releases (empty when the file cannot be read).
    static CCDictionary* readSheet(const char* plist);

    CCDictionary* m_pSpriteFrames = nullptr;
    CCDictionary* m_pSpriteFramesAliases = nullptr;
    std::set<std::string> m_loadedFileNames;
};

// Logs that a caller needed the frame `name` and the cache holds none: once per name for the
// whole run, however often the name is asked for again, so that a damaged sheet does not repeat
// the line at every sprite or animation that uses the frame.
void ccLogMissingSpriteFrame(const char* name);
// Tests only: forgets the names logged, so that a test run again logs them again.
void ccResetMissingSpriteFrameLogForTesting();

}  // namespace tarra
