/*
 * Moves a node along a cubic Bézier curve that starts at the node's position when the action
 * starts. update evaluates each coordinate with the curve's first point at 0, then hands the
 * offset to ccStackPosition together with the start and previous positions.
 */
#include "actions/CCBezierBy.h"

#include <cmath>

#include "actions/ccActionTransform.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// One coordinate of the curve at t, summed term by term in single precision.
float bezierAt(float a, float b, float c, float d, float t) {
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so the points 0, 40, 40, 0 give 30.
    return (powf(1 - t, 3) * a + 3 * t * (powf(1 - t, 2)) * b + 3 * powf(t, 2) * (1 - t) * c + powf(t, 3) * d);
}

}  // namespace

CCBezierBy* CCBezierBy::create(float t, const ccBezierConfig& c) {
    return ccAutoreleaseIfInitialised(new CCBezierBy(),
                                      [&](CCBezierBy* action) { return action->initWithDuration(t, c); });
}

bool CCBezierBy::initWithDuration(float t, const ccBezierConfig& c) {
    CCActionInterval::initWithDuration(t);
    m_sConfig = c;
    return true;
}

CCObject* CCBezierBy::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCBezierBy, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_sConfig);
    return copy;
}

void CCBezierBy::start(CCNode* pTarget) {
    CCActionInterval::start(pTarget);
    // Both positions start at the node's current position and are passed to ccStackPosition on
    // every update.
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

void CCBezierBy::update(float time) {
    if (!m_pTarget) return;
    const ccBezierConfig& c = m_sConfig;
    const float x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, time);
    const float y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, time);
    ccStackPosition(m_pTarget, m_startPosition, m_previousPosition, CCPoint(x, y));
}

CCActionInterval* CCBezierBy::reverse() {
    ccBezierConfig r;
    // Traced from the old end, each point is taken relative to that end and the control points
    // swap: end (100, 0) with controls (0, 50) and (100, 50) gives end (-100, 0) with controls (0,
    // 50) and (-100, 50).
    r.endPosition = -m_sConfig.endPosition;
    r.controlPoint_1 = m_sConfig.controlPoint_2 - m_sConfig.endPosition;
    r.controlPoint_2 = m_sConfig.controlPoint_1 - m_sConfig.endPosition;
    return create(m_fDuration, r);
}

}  // namespace tarra
