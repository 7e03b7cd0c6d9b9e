// Sprite-sheet property lists from untrusted bytes, read by the sprite-frame cache from a file and
// without a GL context: the sheet's texture never loads, so the frames are also read against a
// null texture and then looked up, copied and removed in every way the cache offers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCPoolManager.h"
#include "base/CCString.h"
#include "director/CCDirector.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;

namespace {

// One file per process, so that parallel fuzzing jobs do not overwrite each other's input.
const std::string& sheetPath() {
    static const std::string path = "/tmp/tarra_fuzz_sheet_" + std::to_string(getpid()) + ".plist";
    return path;
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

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
    const std::string& path = sheetPath();
    if (!writeFile(path, data, size)) return 0;

    CCPoolManager::sharedPoolManager()->push();
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // By plist name: the texture cannot load here, so nothing may be added or recorded.
    cache->addSpriteFramesWithFile(path.c_str());
    cache->addSpriteFramesWithFile(path.c_str(), "missing-texture.png");
    // Frames whose texture is missing.
    cache->addSpriteFramesWithFile(path.c_str(), static_cast<CCTexture2D*>(nullptr));
    lookUpDeclaredNames(cache, path.c_str());

    cache->removeUnusedSpriteFrames();
    cache->addSpriteFramesWithFile(path.c_str(), static_cast<CCTexture2D*>(nullptr));
    cache->removeSpriteFramesFromTexture(nullptr);
    cache->addSpriteFramesWithFile(path.c_str(), static_cast<CCTexture2D*>(nullptr));
    cache->removeSpriteFramesFromFile(path.c_str());
    lookUpDeclaredNames(cache, path.c_str());
    CCPoolManager::sharedPoolManager()->pop();

    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    std::remove(path.c_str());
    return 0;
}
