// The process-wide registry of frame animations by name, and the reader of animation property
// lists (formats 1 and 2).
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCAnimation;
class CCDictionary;

class CCAnimationCache : public CCObject {
public:
    static CCAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();

    CCAnimationCache() = default;
    ~CCAnimationCache() override;
    bool init();

    // Replaces an animation already stored under the name.
    void addAnimation(CCAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    CCAnimation* animationByName(const char* name);

    void addAnimationsWithFile(const char* plist);
    void addAnimationsWithDictionary(CCDictionary* dictionary);

private:
    CCAnimationCache(const CCAnimationCache&) = delete;
    CCAnimationCache& operator=(const CCAnimationCache&) = delete;

    // `source` names the file in log lines.
    void addAnimationsFromFile(CCDictionary* dictionary, const char* source);
    void parseVersion1(CCDictionary* animations, const char* source);
    void parseVersion2(CCDictionary* animations, const char* source);

    CCDictionary* m_pAnimations = nullptr;
};

}  // namespace tarra
