/*
 * Holds one animation frame: a sprite frame, its length in delay units, and an optional user-info
 * dictionary. Both object fields are replaced through ccReplaceRetained setters and released in
 * the destructor. A copy gets its own copies of both objects rather than sharing them.
 */
#include "sprites/CCAnimationFrame.h"

#include "base/CCDictionary.h"
#include "base/CCZone.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCAnimationFrame::~CCAnimationFrame() {
    CC_SAFE_RELEASE(m_pSpriteFrame);
    CC_SAFE_RELEASE(m_pUserInfo);
}

// Goes through the setters, so calling it again replaces the previous sprite frame and user info.
bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits,
                                           CCDictionary* userInfo) {
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* spriteFrame) {
    ccReplaceRetained(m_pSpriteFrame, spriteFrame);
}

void CCAnimationFrame::setUserInfo(CCDictionary* userInfo) { ccReplaceRetained(m_pUserInfo, userInfo); }

CCObject* CCAnimationFrame::copyWithZone(CCZone* zone) {
    CCAnimationFrame* copy = nullptr;
    // When the zone carries an object, that object is re-initialised instead of a new one being
    // made.
    if (zone && zone->m_pCopyObject) {
        copy = static_cast<CCAnimationFrame*>(zone->m_pCopyObject);
    } else {
        copy = new CCAnimationFrame();
    }
    // The copies are autoreleased so that the only lasting reference is the one
    // initWithSpriteFrame takes through the setters.
    CCObject* spriteFrame = m_pSpriteFrame ? m_pSpriteFrame->copy()->autorelease() : nullptr;
    CCObject* userInfo = m_pUserInfo ? m_pUserInfo->copy()->autorelease() : nullptr;
    copy->initWithSpriteFrame(static_cast<CCSpriteFrame*>(spriteFrame), m_fDelayUnits,
                              static_cast<CCDictionary*>(userInfo));
    return copy;
}

}  // namespace tarra
