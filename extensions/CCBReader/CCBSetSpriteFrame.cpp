/*
 * Holds a retained sprite frame. When the action runs it shows that frame on its target, but only
 * if the target is a sprite. A copy re-initialises with the same frame object, so the original and
 * the copy share it.
 */
#include "CCBReader/CCBSetSpriteFrame.h"

#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

CCBSetSpriteFrame::~CCBSetSpriteFrame() { CC_SAFE_RELEASE(mSpriteFrame); }

CCBSetSpriteFrame* CCBSetSpriteFrame::create(CCSpriteFrame* pSpriteFrame) {
    return ccAutoreleaseIfInitialised(new CCBSetSpriteFrame(), [&](CCBSetSpriteFrame* action) {
        return action->initWithSpriteFrame(pSpriteFrame);
    });
}

// Retains before releasing, so initialising again with the frame already held does not free it. A
// null frame is accepted, and update then does nothing.
bool CCBSetSpriteFrame::initWithSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    CC_SAFE_RETAIN(pSpriteFrame);
    CC_SAFE_RELEASE(mSpriteFrame);
    mSpriteFrame = pSpriteFrame;
    return true;
}

CCObject* CCBSetSpriteFrame::copyWithZone(CCZone* pZone) {
    auto* copy = ccCopyWithBase<CCBSetSpriteFrame, CCActionInstant>(this, pZone);
    copy->initWithSpriteFrame(mSpriteFrame);
    return copy;
}

void CCBSetSpriteFrame::update(float) {
    // Targets that are not sprites are ignored rather than failing.
    auto* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (sprite && mSpriteFrame) sprite->setDisplayFrame(mSpriteFrame);
}

}  // namespace tarra::extension
