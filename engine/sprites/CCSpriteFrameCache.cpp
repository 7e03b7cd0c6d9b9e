/*
 * Keeps named sprite frames in one shared dictionary, plus an alias dictionary that maps other
 * names to frame names. Loading reads a property list into a dictionary, finds its texture when
 * only the plist is given, and hands both to addFramesFromSheet, which picks the geometry keys by
 * the sheet's format and adds a frame for each name not yet cached. m_loadedFileNames records
 * sheets loaded by plist name so that the one-argument loader reads each only once; some removals
 * clear or shrink that record so a sheet can be loaded again. A separate set, kept for the whole
 * run, limits missing-frame log lines to one per name.
 */
#include "sprites/CCSpriteFrameCache.h"

#include <cstdlib>
#include <set>
#include <string>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCGeometry.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/ccResourceName.h"

namespace tarra {

namespace {

// Built on the first sharedSpriteFrameCache call; purgeSharedSpriteFrameCache releases it and sets
// it back to null, so the next call builds a fresh cache.
CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// Geometry of one frame entry, in texture pixels.
struct FrameGeometry {
    CCRect rect;
    bool rotated = false;
    CCPoint offset;
    CCSize originalSize;
};

float floatFor(CCDictionary* entry, const char* key) { return entry->valueForKey(key)->floatValue(); }

// The absolute value of a whole number; taken in 64 bits so that INT_MIN has one.
float absoluteIntFor(CCDictionary* entry, const char* key) {
    // A negative value gives its magnitude, e.g. -64 becomes 64.0f.
    return static_cast<float>(std::llabs(static_cast<long long>(entry->valueForKey(key)->intValue())));
}

FrameGeometry geometryFor(CCDictionary* entry, int format) {
    FrameGeometry g;
    switch (format) {
        // Format 0 stores each number under its own key, and its frames are never rotated.
        case 0:
            g.rect = CCRect(floatFor(entry, "x"), floatFor(entry, "y"), floatFor(entry, "width"),
                            floatFor(entry, "height"));
            g.offset = CCPoint(floatFor(entry, "offsetX"), floatFor(entry, "offsetY"));
            g.originalSize =
                CCSize(absoluteIntFor(entry, "originalWidth"), absoluteIntFor(entry, "originalHeight"));
            break;
        // Formats 1 and 2 store frame, offset and sourceSize as strings parsed by the geometry
        // helpers; only format 2 reads "rotated", so that key is ignored in a format 1 sheet.
        case 1:
        case 2:
            g.rect = CCRectFromString(entry->valueForKey("frame")->getCString());
            g.offset = CCPointFromString(entry->valueForKey("offset")->getCString());
            g.originalSize = CCSizeFromString(entry->valueForKey("sourceSize")->getCString());
            g.rotated = format == 2 && entry->valueForKey("rotated")->boolValue();
            break;
        // Only format 3 reaches here, because addFramesFromSheet rejects formats outside 0 to 3
        // first. The rect takes its origin from textureRect but its size from spriteSize, so the
        // size in textureRect is ignored.
        default: {
            const CCSize spriteSize = CCSizeFromString(entry->valueForKey("spriteSize")->getCString());
            const CCRect textureRect = CCRectFromString(entry->valueForKey("textureRect")->getCString());
            g.rect = CCRect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
            g.offset = CCPointFromString(entry->valueForKey("spriteOffset")->getCString());
            g.originalSize = CCSizeFromString(entry->valueForKey("spriteSourceSize")->getCString());
            g.rotated = entry->valueForKey("textureRotated")->boolValue();
            break;
        }
    }
    return g;
}

// The texture named by a sheet loaded by plist name: "textureFileName" beside the plist, else the
// plist name with its extension (or, without one, the whole name) followed by ".png".
bool texturePathForSheet(CCDictionary* sheet, const char* plist, std::string& path) {
    const CCString* textureFileName = nullptr;
    // A sheet with no metadata dictionary, or with an empty textureFileName, falls back to the
    // plist name below.
    if (auto* metadata = dynamic_cast<CCDictionary*>(sheet->objectForKey("metadata"))) {
        textureFileName = metadata->valueForKey("textureFileName");
    }
    if (textureFileName && textureFileName->length() > 0) {
        // A texture name that ccIsConfinedResourceName rejects for this plist fails the whole
        // load: the caller adds no frames and does not record the plist.
        if (!ccIsConfinedResourceName(textureFileName->getCString(), plist)) return false;
        path = CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(textureFileName->getCString(), plist);
        return true;
    }
    path = plist;
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // Only a dot after the last slash counts as an extension: "ui/hud.plist" gives "ui/hud.png",
    // while "v1.2/hud" gives "v1.2/hud.png".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    path += ".png";
    return true;
}

// The keys of a sheet's frames dictionary that name a cached frame, as an autoreleased array.
CCArray* cachedKeys(CCDictionary* frames, CCDictionary* cached) {
    CCArray* keys = CCArray::create();
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(frames, element) {
        // Only names present in the cache are collected; a cached name that came from another
        // sheet is collected too if this sheet also defines it.
        if (cached->objectForKey(element->getStrKey()))
            keys->addObject(CCString::create(element->getStrKey()));
    }
    return keys;
}

}  // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new CCSpriteFrameCache();
        s_sharedSpriteFrameCache->init();
    }
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() { CC_SAFE_RELEASE_NULL(s_sharedSpriteFrameCache); }

CCSpriteFrameCache::~CCSpriteFrameCache() {
    CC_SAFE_RELEASE(m_pSpriteFrames);
    CC_SAFE_RELEASE(m_pSpriteFramesAliases);
}

// Calling this again empties the cache: the old dictionaries are released and replaced, and the
// record of loaded sheets is cleared.
bool CCSpriteFrameCache::init() {
    CC_SAFE_RELEASE(m_pSpriteFrames);
    CC_SAFE_RELEASE(m_pSpriteFramesAliases);
    m_pSpriteFrames = new CCDictionary();
    m_pSpriteFramesAliases = new CCDictionary();
    m_loadedFileNames.clear();
    return true;
}

CCDictionary* CCSpriteFrameCache::readSheet(const char* plist) {
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    CCDictionary* sheet = CCDictionary::createWithContentsOfFileThreadSafe(fullPath.c_str());
    // A file that cannot be read yields a new empty dictionary, so callers always have one to
    // release; such a sheet has no "frames" entry, so addFramesFromSheet logs and returns.
    return sheet ? sheet : new CCDictionary();
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
    // A null name, or a name already recorded, returns at once, so a sheet loads once until a
    // removal clears its record.
    if (!plist || m_loadedFileNames.count(plist)) return;

    CCDictionary* sheet = readSheet(plist);
    std::string texturePath;
    if (texturePathForSheet(sheet, plist, texturePath)) {
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
        if (texture) {
            addFramesFromSheet(sheet, texture, plist);
            // Recorded only after the texture has loaded, so a failed texture load can be retried
            // by a later call.
            m_loadedFileNames.insert(plist);
        } else {
            CCLog("sprite sheet %s: cannot load its texture %s", plist, texturePath.c_str());
        }
    }
    sheet->release();
}

// Neither two-argument form checks or records m_loadedFileNames, so each call reads the plist
// again, while frames already cached keep their earlier definition.
void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName);
    if (!texture) {
        CCLog("sprite sheet %s: cannot load its texture %s", plist ? plist : "(null)",
              textureFileName ? textureFileName : "(null)");
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture) {
    if (!plist) return;
    CCDictionary* sheet = readSheet(plist);
    addFramesFromSheet(sheet, texture, plist);
    sheet->release();
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* dictionary, CCTexture2D* texture) {
    // The fixed string only names the dictionary in log lines.
    addFramesFromSheet(dictionary, texture, "sprite sheet dictionary");
}

void CCSpriteFrameCache::addFramesFromSheet(CCDictionary* dictionary, CCTexture2D* texture,
                                            const char* source) {
    if (!dictionary) return;
    auto* metadata = dynamic_cast<CCDictionary*>(dictionary->objectForKey("metadata"));
    CCObject* framesObject = dictionary->objectForKey("frames");
    auto* frames = dynamic_cast<CCDictionary*>(framesObject);
    if (!frames) {
        CCLog("%s: %s", source, framesObject ? "\"frames\" is not a dictionary" : "no \"frames\" dictionary");
        return;
    }
    // A sheet without a metadata dictionary is read as format 0.
    const int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    if (format < 0 || format > 3) {
        CCLog("%s: unsupported sprite sheet format %d", source, format);
        return;
    }

    CCDictElement* element = nullptr;
    CCDICT_FOREACH(frames, element) {
        const char* frameName = element->getStrKey();
        // The first definition of a name wins.
        if (m_pSpriteFrames->objectForKey(frameName)) continue;
        auto* entry = dynamic_cast<CCDictionary*>(element->getObject());
        if (!entry) {
            CCLog("%s: frame \"%s\" is not a dictionary; skipped", source, frameName);
            continue;
        }

        const FrameGeometry g = geometryFor(entry, format);
        CCSpriteFrame* frame = new CCSpriteFrame();
        // The sheet's values are in pixels, and initWithTexture derives the point values from
        // them.
        frame->initWithTexture(texture, g.rect, g.rotated, g.offset, g.originalSize);
        m_pSpriteFrames->setObject(frame, frameName);
        // The dictionary now holds the frame, so the reference from new is dropped.
        frame->release();

        if (format != 3) continue;
        auto* aliases = dynamic_cast<CCArray*>(entry->objectForKey("aliases"));
        if (!aliases) continue;
        // One string names the target for every alias of this frame; an alias name already mapped
        // is pointed at this frame instead, even though a duplicate frame name is skipped above.
        CCString* target = new CCString(frameName);
        CCObject* alias = nullptr;
        CCARRAY_FOREACH(aliases, alias) {
            if (auto* aliasName = dynamic_cast<CCString*>(alias)) {
                m_pSpriteFramesAliases->setObject(target, aliasName->getCString());
            }
        }
        target->release();
    }
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* frameName) {
    // Unlike sheet loading, an existing frame of the same name is replaced.
    if (!frame || !frameName) return;
    m_pSpriteFrames->setObject(frame, frameName);
}

namespace {

// The names ccLogMissingSpriteFrame has logged.
std::set<std::string>& reportedMissingFrames() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

void ccLogMissingSpriteFrame(const char* name) {
    const std::string key = name ? name : "(null)";
    // insert reports false for a name already in the set, so only the first request for each name
    // logs; a null name is tracked as "(null)".
    if (!reportedMissingFrames().insert(key).second) return;
    CCLog("no sprite frame named \"%s\"; later uses of the name are not logged", key.c_str());
}

void ccResetMissingSpriteFrameLogForTesting() { reportedMissingFrames().clear(); }

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name) {
    if (!name) return nullptr;
    // A real frame name wins over an alias of the same name.
    if (auto* frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(name))) return frame;
    auto* target = static_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(name));
    // An alias whose target frame has since been removed yields null.
    return target ? static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(target->getCString()))
                  : nullptr;
}

void CCSpriteFrameCache::removeSpriteFrames() {
    m_pSpriteFrames->removeAllObjects();
    m_pSpriteFramesAliases->removeAllObjects();
    m_loadedFileNames.clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pSpriteFrames, element) {
        // A retain count of 1 means only the cache's dictionary holds the frame.
        if (element->getObject()->retainCount() == 1) {
            m_pSpriteFrames->removeElement(element);
            removed = true;
        }
    }
    // The cache cannot tell which sheets lost frames, so every sheet may be read again.
    if (removed) m_loadedFileNames.clear();
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name) {
    if (!name) return;
    // An alias name removes its target frame but the alias entry stays, so looking up that alias
    // afterwards returns null.
    if (auto* target = static_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(name))) {
        m_pSpriteFrames->removeObjectForKey(target->getCString());
    } else {
        m_pSpriteFrames->removeObjectForKey(name);
    }
    // Cleared even when nothing was removed, so every sheet can be loaded again by plist name.
    m_loadedFileNames.clear();
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
    if (!plist) return;
    // The sheet is read again to learn its frame names; a file that can no longer be read removes
    // nothing but still drops the plist from the record.
    CCDictionary* sheet = readSheet(plist);
    removeSpriteFramesFromDictionary(sheet);
    m_loadedFileNames.erase(plist);
    sheet->release();
}

void CCSpriteFrameCache::removeSpriteFramesFromDictionary(CCDictionary* dictionary) {
    auto* frames = dictionary ? dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames")) : nullptr;
    if (!frames) return;
    m_pSpriteFrames->removeObjectsForKeys(cachedKeys(frames, m_pSpriteFrames));
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture) {
    CCArray* keys = CCArray::create();
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pSpriteFrames, element) {
        // A frame with no texture but a file name asks the texture cache here, and frames with
        // neither compare as null, so passing null removes them. The record of loaded sheets is
        // left as it is, so the one-argument loader will not reload those sheets.
        if (static_cast<CCSpriteFrame*>(element->getObject())->getTexture() == texture) {
            keys->addObject(CCString::create(element->getStrKey()));
        }
    }
    m_pSpriteFrames->removeObjectsForKeys(keys);
}

}  // namespace tarra
