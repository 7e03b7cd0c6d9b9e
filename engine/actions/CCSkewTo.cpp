/*
 * Animates a node's two skew angles linearly from wherever start finds them to the angles given at
 * init. start records the current skews, reduced by ccFoldAngles, together with the turn to each
 * end angle, and update adds that turn times progress to each start.
 */
#include "actions/CCSkewTo.h"

#include "actions/ccActionTransform.h"
#include "scene/ccCreate.h"

namespace tarra {

CCSkewTo* CCSkewTo::create(float t, float sx, float sy) {
    return ccAutoreleaseIfInitialised(new CCSkewTo(),
                                      [&](CCSkewTo* action) { return action->initWithDuration(t, sx, sy); });
}

bool CCSkewTo::initWithDuration(float t, float sx, float sy) {
    CCActionInterval::initWithDuration(t);
    m_fEndSkewX = sx;
    m_fEndSkewY = sy;
    return true;
}

CCObject* CCSkewTo::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCSkewTo, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_fEndSkewX, m_fEndSkewY);
    return copy;
}

void CCSkewTo::start(CCNode* pTarget) {
    CCActionInterval::start(pTarget);
    // X is reduced by half a turn, Y by a whole one.
    m_fStartSkewX = ccFoldAngles(pTarget->getSkewX(), m_fEndSkewX, 180, m_fDeltaX);
    m_fStartSkewY = ccFoldAngles(pTarget->getSkewY(), m_fEndSkewY, 360, m_fDeltaY);
}

void CCSkewTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setSkewX(m_fStartSkewX + m_fDeltaX * t);
    // Example: Y skew 0 and end 270 give a difference of 270, folded to -90, so at t = 1 the skew
    // is -90, which points the same way as 270 but is not the stored end value.
    m_pTarget->setSkewY(m_fStartSkewY + m_fDeltaY * t);
}

}  // namespace tarra
