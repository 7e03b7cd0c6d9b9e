/*
 * Keeps named frame animations in one process-wide dictionary and fills it from animation property
 * lists. A file or dictionary must hold an "animations" dictionary. Its optional "properties"
 * dictionary picks the format and names sprite sheets, which are loaded into the sprite frame
 * cache before parsing so that frame names can resolve. Format 1 lists frame names with one delay
 * per animation. Format 2 lists frame entries with their own delay units and notification data,
 * plus loop and restore settings. Malformed or unresolvable parts are logged or skipped rather
 * than failing the whole load.
 */
#include "sprites/CCAnimationCache.h"

#include <string>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "sprites/CCAnimation.h"
#include "sprites/CCAnimationFrame.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "sprites/ccResourceName.h"

namespace tarra {

namespace {

// Made on first call of sharedAnimationCache and released by purgeSharedAnimationCache.
CCAnimationCache* s_sharedAnimationCache = nullptr;

// The entry's "frames" array, or null with a log line.
CCArray* framesOfEntry(CCObject* entryObject, const char* name, const char* source) {
    // A non-dictionary entry or one without a "frames" array gives null, and the caller skips that
    // animation.
    auto* entry = dynamic_cast<CCDictionary*>(entryObject);
    auto* frames = entry ? dynamic_cast<CCArray*>(entry->objectForKey("frames")) : nullptr;
    if (!frames) CCLog("%s: animation \"%s\" has no \"frames\" array; skipped", source, name);
    return frames;
}

// Returns with the reference from new, which the caller releases after adding the frame to an
// array.
CCAnimationFrame* newAnimationFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo) {
    CCAnimationFrame* frame = new CCAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    return frame;
}

}  // namespace

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
    // Lazy creation. After a purge the next call builds a new, empty cache.
    if (!s_sharedAnimationCache) {
        s_sharedAnimationCache = new CCAnimationCache();
        s_sharedAnimationCache->init();
    }
    return s_sharedAnimationCache;
}

// Releases the shared cache and nulls the pointer, so stale lookups start again from an empty
// cache.
void CCAnimationCache::purgeSharedAnimationCache() { CC_SAFE_RELEASE_NULL(s_sharedAnimationCache); }

CCAnimationCache::~CCAnimationCache() { CC_SAFE_RELEASE(m_pAnimations); }

bool CCAnimationCache::init() {
    // Releases any earlier dictionary, so a second init starts empty.
    CC_SAFE_RELEASE(m_pAnimations);
    m_pAnimations = new CCDictionary();
    return true;
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
    // A null animation or name is ignored without logging.
    if (!animation || !name) return;
    m_pAnimations->setObject(animation, name);
}

void CCAnimationCache::removeAnimationByName(const char* name) {
    if (!name) return;
    m_pAnimations->removeObjectForKey(name);
}

CCAnimation* CCAnimationCache::animationByName(const char* name) {
    return name ? static_cast<CCAnimation*>(m_pAnimations->objectForKey(name)) : nullptr;
}

void CCAnimationCache::addAnimationsWithFile(const char* plist) {
    if (!plist) return;
    // The resolved path is used for loading and the name as given is used in log lines. A failed
    // load gives a null dictionary, which addAnimationsFromFile logs.
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    addAnimationsFromFile(CCDictionary::createWithContentsOfFile(fullPath.c_str()), plist);
}

void CCAnimationCache::addAnimationsWithDictionary(CCDictionary* dictionary) {
    addAnimationsFromFile(dictionary, "animation dictionary");
}

void CCAnimationCache::addAnimationsFromFile(CCDictionary* dictionary, const char* source) {
    auto* animations =
        dictionary ? dynamic_cast<CCDictionary*>(dictionary->objectForKey("animations")) : nullptr;
    if (!animations) {
        CCLog("%s: no \"animations\" dictionary", source);
        return;
    }

    // With no "properties" dictionary the list is read as format 1.
    int format = 1;
    if (auto* properties = dynamic_cast<CCDictionary*>(dictionary->objectForKey("properties"))) {
        format = properties->valueForKey("format")->intValue();
        CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
        CCObject* sheet = nullptr;
        // Sheets are loaded before any frame name is looked up. An entry that is not a string, or
        // whose name fails ccIsConfinedResourceName, is not loaded.
        CCARRAY_FOREACH(dynamic_cast<CCArray*>(properties->objectForKey("spritesheets")), sheet) {
            auto* sheetName = dynamic_cast<CCString*>(sheet);
            if (sheetName && ccIsConfinedResourceName(sheetName->getCString(), source)) {
                frameCache->addSpriteFramesWithFile(sheetName->getCString());
            }
        }
    }

    // Any other format number loads nothing and is logged.
    switch (format) {
        case 1:
            parseVersion1(animations, source);
            break;
        case 2:
            parseVersion2(animations, source);
            break;
        default:
            CCLog("%s: unsupported animation format %d", source, format);
            break;
    }
}

void CCAnimationCache::parseVersion1(CCDictionary* animations, const char* source) {
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(animations, element) {
        const char* name = element->getStrKey();
        CCArray* frameNames = framesOfEntry(element->getObject(), name, source);
        if (!frameNames) continue;
        // The entry was already checked to be a dictionary by framesOfEntry, so this cast holds.
        // "delay" becomes the length of one unit.
        const float delay =
            static_cast<CCDictionary*>(element->getObject())->valueForKey("delay")->floatValue();

        // Sized to the list, but only frames whose names resolve are added. Of three names with
        // one missing, the animation gets two frames, 2 units, and a duration of twice the delay.
        CCArray* frames = new CCArray(frameNames->count());
        CCObject* object = nullptr;
        CCARRAY_FOREACH(frameNames, object) {
            auto* frameName = dynamic_cast<CCString*>(object);
            CCSpriteFrame* spriteFrame =
                frameName ? frameCache->spriteFrameByName(frameName->getCString()) : nullptr;
            if (!spriteFrame) continue;
            CCAnimationFrame* frame = newAnimationFrame(spriteFrame, 1.0f, nullptr);
            frames->addObject(frame);
            frame->release();
        }
        // An entry none of whose frames is cached makes no animation.
        if (frames->count() > 0) addAnimation(CCAnimation::create(frames, delay, 1), name);
        // Balances the new; the animation keeps its own array built from this one.
        frames->release();
    }
}

void CCAnimationCache::parseVersion2(CCDictionary* animations, const char* source) {
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(animations, element) {
        const char* name = element->getStrKey();
        CCArray* frameEntries = framesOfEntry(element->getObject(), name, source);
        if (!frameEntries) continue;
        auto* entry = static_cast<CCDictionary*>(element->getObject());
        // A missing or empty "loops" value means one loop. Otherwise its integer value is used.
        const CCString* loops = entry->valueForKey("loops");
        const bool restoreOriginalFrame = entry->valueForKey("restoreOriginalFrame")->boolValue();

        // Entries that are not dictionaries, or whose "spriteframe" is not cached, are skipped.
        // Unlike format 1, the animation is stored even when no frame survives.
        CCArray* frames = new CCArray(frameEntries->count());
        CCObject* object = nullptr;
        CCARRAY_FOREACH(frameEntries, object) {
            auto* frameEntry = dynamic_cast<CCDictionary*>(object);
            if (!frameEntry) continue;
            CCSpriteFrame* spriteFrame =
                frameCache->spriteFrameByName(frameEntry->valueForKey("spriteframe")->getCString());
            if (!spriteFrame) continue;
            // Delay units come from each entry, so entries of 1, 2 and 1 units with delayPerUnit
            // 0.1 last 0.4 s per loop. A "notification" dictionary becomes the frame's user info.
            CCAnimationFrame* frame =
                newAnimationFrame(spriteFrame, frameEntry->valueForKey("delayUnits")->floatValue(),
                                  dynamic_cast<CCDictionary*>(frameEntry->objectForKey("notification")));
            frames->addObject(frame);
            frame->release();
        }

        // Starts from a fresh object, so the unit total begins at zero before
        // initWithAnimationFrames adds to it.
        CCAnimation* animation = new CCAnimation();
        animation->initWithAnimationFrames(
            frames, entry->valueForKey("delayPerUnit")->floatValue(),
            loops->length() > 0 ? static_cast<unsigned int>(loops->intValue()) : 1u);
        frames->release();
        animation->setRestoreOriginalFrame(restoreOriginalFrame);
        addAnimation(animation, name);
        // Balances the new; only the cache's reference remains.
        animation->release();
    }
}

}  // namespace tarra
