// Sprite-sheet property lists from untrusted bytes, read by the sprite-frame cache from a file and
// without a GL context: the sheet's texture never loads, so the frames are also read against a
// null texture and then looked up, copied and removed in every way the cache offers.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCPoolManager.h"
#include "base/CCString.h"
#include "director/CCDirector.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;

namespace {

// Reads every value a sprite reads from a frame, and a copy of it.
void touchFrame(CCSpriteFrame* frame) {
    if (!frame) return;
    volatile float sink =
        frame->getRect().size.width + frame->getOffset().x + frame->getOriginalSize().height;
    (void)sink;
    (void)frame->getTexture();
    frame->copy()->release();
}

// Looks up every frame name and alias the sheet declares.
void lookUpDeclaredNames(CCSpriteFrameCache* cache, const char* path) {
    CCDictionary* sheet = CCDictionary::createWithContentsOfFile(path);
    auto* frames = sheet ? dynamic_cast<CCDictionary*>(sheet->objectForKey("frames")) : nullptr;
    if (!frames) return;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(frames, element) {
        touchFrame(cache->spriteFrameByName(element->getStrKey()));
        auto* entry = dynamic_cast<CCDictionary*>(element->getObject());
        auto* aliases = entry ? dynamic_cast<CCArray*>(entry->objectForKey("aliases")) : nullptr;
        CCObject* alias = nullptr;
        CCARRAY_FOREACH(aliases, alias) {
            if (auto* name = dynamic_cast<CCString*>(alias))
                touchFrame(cache->spriteFrameByName(name->getCString()));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    static CCDirector* director = CCDirector::sharedDirector();
    (void)director;
    static const fuzz::InputFile file("sheet");
    if (!file.write(data, size)) return 0;
    const char* path = file.path();

    CCPoolManager::sharedPoolManager()->push();
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // By plist name: the texture cannot load here, so nothing may be added or recorded.
    cache->addSpriteFramesWithFile(path);
    cache->addSpriteFramesWithFile(path, "missing-texture.png");
    // Frames whose texture is missing.
    cache->addSpriteFramesWithFile(path, static_cast<CCTexture2D*>(nullptr));
    lookUpDeclaredNames(cache, path);

    cache->removeUnusedSpriteFrames();
    cache->addSpriteFramesWithFile(path, static_cast<CCTexture2D*>(nullptr));
    cache->removeSpriteFramesFromTexture(nullptr);
    cache->addSpriteFramesWithFile(path, static_cast<CCTexture2D*>(nullptr));
    cache->removeSpriteFramesFromFile(path);
    lookUpDeclaredNames(cache, path);
    CCPoolManager::sharedPoolManager()->pop();

    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    return 0;
}
