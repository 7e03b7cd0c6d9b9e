/*
 * Moves a node along its delta while adding parabolic hops. start records the start position, and
 * update computes the offset for a progress value and hands it to ccStackPosition with the start
 * and previous positions.
 */
#include "actions/CCJumpBy.h"

#include "actions/ccActionTransform.h"
#include "scene/ccCreate.h"

namespace tarra {

CCJumpBy* CCJumpBy::create(float duration, const CCPoint& position, float height, unsigned int jumps) {
    return ccAutoreleaseIfInitialised(new CCJumpBy(), [&](CCJumpBy* action) {
        return action->initWithDuration(duration, position, height, jumps);
    });
}

bool CCJumpBy::initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps) {
    CCActionInterval::initWithDuration(duration);
    m_delta = position;
    m_height = height;
    m_nJumps = jumps;
    return true;
}

CCObject* CCJumpBy::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCJumpBy, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_delta, m_height, m_nJumps);
    return copy;
}

void CCJumpBy::start(CCNode* target) {
    CCActionInterval::start(target);
    // The previous position starts equal to the start so the first update has a baseline.
    m_previousPos = m_startPosition = target->getPosition();
}

void CCJumpBy::update(float time) {
    if (!m_pTarget) return;
    // Each hop is a parabola that touches the straight path at its start and end.
    const float frac = fmodf(time * static_cast<float>(m_nJumps), 1.0f);
    // 4 * frac * (1 - frac) peaks at 1 when frac is 0.5. With 2 jumps at time 0.25, frac is 0.5
    // and y is the full height plus a quarter of delta.y.
    float y = m_height * 4 * frac * (1 - frac);
    y += m_delta.y * time;
    // At time 1, fmodf(2, 1) is 0, so the node ends exactly delta away. With 0 jumps frac stays 0
    // and the path is straight.
    const float x = m_delta.x * time;
    ccStackPosition(m_pTarget, m_startPosition, m_previousPos, CCPoint(x, y));
}

// Only the delta is negated; hops still rise by the same height.
CCActionInterval* CCJumpBy::reverse() { return create(m_fDuration, -m_delta, m_height, m_nJumps); }

}  // namespace tarra
