/*
 * Reuses CCScaleTo's interpolation but reads its end scales as multiplication factors, recomputing
 * the deltas after the base start has set them.
 */
#include "actions/CCScaleBy.h"

#include "scene/ccCreate.h"

namespace tarra {

CCScaleBy* CCScaleBy::create(float duration, float s) { return create(duration, s, s); }

CCScaleBy* CCScaleBy::create(float duration, float sx, float sy) {
    return ccAutoreleaseIfInitialised(new CCScaleBy(),
                                      [&](CCScaleBy* action) { return action->initWithDuration(duration, sx, sy); });
}

CCObject* CCScaleBy::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCScaleBy, CCScaleTo>(this, zone);
    copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copy;
}

void CCScaleBy::start(CCNode* pTarget) {
    CCScaleTo::start(pTarget);
    // The end scales hold the factors.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

// Example: factor 1.5 reverses as 1 / 1.5 over the same duration.
CCActionInterval* CCScaleBy::reverse() { return create(m_fDuration, 1 / m_fEndScaleX, 1 / m_fEndScaleY); }

}  // namespace tarra
