/*
 * Stores the absolute curve in m_toConfig and, on each start, rewrites the inherited relative
 * config from the node's current position, so CCBezierBy's update runs unchanged.
 */
#include "actions/CCBezierTo.h"

#include "scene/ccCreate.h"

namespace tarra {

CCBezierTo* CCBezierTo::create(float t, const ccBezierConfig& c) {
    return ccAutoreleaseIfInitialised(new CCBezierTo(),
                                      [&](CCBezierTo* action) { return action->initWithDuration(t, c); });
}

bool CCBezierTo::initWithDuration(float t, const ccBezierConfig& c) {
    CCActionInterval::initWithDuration(t);
    m_toConfig = c;
    return true;
}

CCObject* CCBezierTo::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCBezierTo, CCBezierBy>(this, zone);
    copy->initWithDuration(m_fDuration, m_toConfig);
    return copy;
}

void CCBezierTo::start(CCNode* pTarget) {
    CCBezierBy::start(pTarget);
    // E.g. a node at (10, 10) with an absolute end at (110, 10) gets a relative end of (100, 0).
    m_sConfig.controlPoint_1 = m_toConfig.controlPoint_1 - m_startPosition;
    m_sConfig.controlPoint_2 = m_toConfig.controlPoint_2 - m_startPosition;
    m_sConfig.endPosition = m_toConfig.endPosition - m_startPosition;
}

}  // namespace tarra
