// Animation property lists from untrusted bytes, read by the animation cache from a file against a
// sprite-frame cache that holds a few known frames (without textures: no GL context here). Every
// animation the file declares is then looked up, measured and copied.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCPoolManager.h"
#include "director/CCDirector.h"
#include "sprites/CCAnimation.h"
#include "sprites/CCAnimationCache.h"
#include "sprites/CCAnimationFrame.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;

namespace {

// The frame names the seed corpus uses.
void addKnownFrames() {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    const char* names[] = {"run0.png", "run1.png", "run2.png", "coin.png"};
    for (const char* name : names) {
        cache->addSpriteFrame(CCSpriteFrame::createWithTexture(nullptr, CCRect(0, 0, 16, 16)), name);
    }
}

void touchAnimation(CCAnimation* animation) {
    if (!animation) return;
    volatile float sink = animation->getDuration() + float(animation->getLoops());
    CCObject* object = nullptr;
    CCARRAY_FOREACH(animation->getFrames(), object) {
        auto* frame = static_cast<CCAnimationFrame*>(object);
        sink = sink + frame->getDelayUnits();
        if (CCSpriteFrame* spriteFrame = frame->getSpriteFrame())
            sink = sink + spriteFrame->getRect().size.width;
    }
    (void)sink;
    animation->copy()->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    static CCDirector* director = CCDirector::sharedDirector();
    (void)director;
    static const fuzz::InputFile file("animations");
    if (!file.write(data, size)) return 0;
    const char* path = file.path();

    CCPoolManager::sharedPoolManager()->push();
    addKnownFrames();
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    cache->addAnimationsWithFile(path);

    CCDictionary* list = CCDictionary::createWithContentsOfFile(path);
    auto* animations = list ? dynamic_cast<CCDictionary*>(list->objectForKey("animations")) : nullptr;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(animations, element) { touchAnimation(cache->animationByName(element->getStrKey())); }
    CCPoolManager::sharedPoolManager()->pop();

    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    return 0;
}
