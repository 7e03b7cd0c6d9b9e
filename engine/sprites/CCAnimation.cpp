/*
 * Builds frame animations as an array of CCAnimationFrame objects, with a running total of delay
 * units and a loop count. The duration of one loop is that total times the delay per unit. Sprite
 * frames added one at a time are each wrapped in a frame worth one unit. The initialisers add to
 * the current total rather than resetting it, so each is meant to run on a fresh object, and
 * copyWithZone zeroes the total before it re-initialises.
 */
#include "sprites/CCAnimation.h"

#include "base/CCArray.h"
#include "base/CCZone.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "scene/ccCreate.h"
#include "sprites/CCAnimationFrame.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

// The animation holds one reference to its frames array, taken through setFrames.
CCAnimation::~CCAnimation() { CC_SAFE_RELEASE(m_pFrames); }

CCAnimation* CCAnimation::create() { return ccCreateInitialised<CCAnimation>(); }

// Here `delay` is the length of one unit in seconds, and each sprite frame counts as one unit.
CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* spriteFrames, float delay) {
    return ccAutoreleaseIfInitialised(
        new CCAnimation(), [&](CCAnimation* a) { return a->initWithSpriteFrames(spriteFrames, delay); });
}

CCAnimation* CCAnimation::create(CCArray* animationFrames, float delayPerUnit, unsigned int loops) {
    return ccAutoreleaseIfInitialised(new CCAnimation(), [&](CCAnimation* a) {
        return a->initWithAnimationFrames(animationFrames, delayPerUnit, loops);
    });
}

// Gives an empty animation that plays once.
bool CCAnimation::init() { return initWithSpriteFrames(nullptr, 0.0f); }

bool CCAnimation::initWithSpriteFrames(CCArray* spriteFrames, float delay) {
    m_uLoops = 1;
    m_fDelayPerUnit = delay;
    setFrames(CCArray::create());
    CCObject* object = nullptr;
    CCARRAY_FOREACH(spriteFrames, object) { addSpriteFrame(static_cast<CCSpriteFrame*>(object)); }
    return true;
}

// Each frame's delay units are added to the current total. Frames worth 1, 2 and 1 units with
// delayPerUnit 0.1 give a total of 4 and a duration of 0.4 s. A null array gives an empty
// animation.
bool CCAnimation::initWithAnimationFrames(CCArray* animationFrames, float delayPerUnit, unsigned int loops) {
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    setFrames(animationFrames ? CCArray::createWithArray(animationFrames) : CCArray::create());
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pFrames, object) {
        m_fTotalDelayUnits += static_cast<CCAnimationFrame*>(object)->getDelayUnits();
    }
    return true;
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* frame) {
    // Each sprite frame is shown for exactly one delay unit and carries no user info.
    CCAnimationFrame* animationFrame = new CCAnimationFrame();
    animationFrame->initWithSpriteFrame(frame, 1.0f, nullptr);
    // Makes the array on demand when no initialiser has run.
    if (!m_pFrames) setFrames(CCArray::create());
    m_pFrames->addObject(animationFrame);
    // Balances the new above.
    animationFrame->release();
    m_fTotalDelayUnits += 1.0f;
}

void CCAnimation::addSpriteFrameWithFileName(const char* fileName) {
    // The whole texture becomes one frame. An image that cannot be loaded adds nothing and leaves
    // the total unchanged.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    if (!texture) return;
    const CCSize size = texture->getContentSize();
    addSpriteFrame(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)));
}

void CCAnimation::addSpriteFrameWithTexture(CCTexture2D* texture, const CCRect& rect) {
    addSpriteFrame(CCSpriteFrame::createWithTexture(texture, rect));
}

void CCAnimation::setFrames(CCArray* frames) { ccReplaceRetained(m_pFrames, frames); }

// When the zone carries an object, that object is re-initialised instead of a new one being made.
CCObject* CCAnimation::copyWithZone(CCZone* zone) {
    CCAnimation* copy = nullptr;
    if (zone && zone->m_pCopyObject) {
        copy = static_cast<CCAnimation*>(zone->m_pCopyObject);
    } else {
        copy = new CCAnimation();
    }
    // Zeroed because initWithAnimationFrames adds to the current total, and a reused zone object
    // may already hold one.
    copy->m_fTotalDelayUnits = 0.0f;
    copy->initWithAnimationFrames(m_pFrames, m_fDelayPerUnit, m_uLoops);
    copy->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    return copy;
}

}  // namespace tarra
