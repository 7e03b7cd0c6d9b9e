/*
 * Scales a node linearly from its scale when the action starts to the per-axis end scales set at
 * init; the one-factor forms use the same scale on both axes. start reads the node's X and Y scale
 * and stores the difference, and update sets start + difference × progress; CCScaleBy replaces
 * only the difference.
 */
#include "actions/CCScaleTo.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCScaleTo* CCScaleTo::create(float duration, float s) { return create(duration, s, s); }

CCScaleTo* CCScaleTo::create(float duration, float sx, float sy) {
    return ccAutoreleaseIfInitialised(new CCScaleTo(),
                                      [&](CCScaleTo* action) { return action->initWithDuration(duration, sx, sy); });
}

bool CCScaleTo::initWithDuration(float duration, float s) { return initWithDuration(duration, s, s); }

bool CCScaleTo::initWithDuration(float duration, float sx, float sy) {
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = sx;
    m_fEndScaleY = sy;
    return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCScaleTo, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copy;
}

void CCScaleTo::start(CCNode* pTarget) {
    CCActionInterval::start(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float time) {
    if (!m_pTarget) return;
    m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * time);
    // Example: start 1, end 3 and progress 0.25 set 1.5.
    m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * time);
}

}  // namespace tarra
