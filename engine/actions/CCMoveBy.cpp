/*
 * Moves a node by a delta scaled by progress. start records the start position, and update hands
 * it, the previous position and the scaled delta to ccStackPosition.
 */
#include "actions/CCMoveBy.h"

#include "actions/ccActionTransform.h"
#include "scene/ccCreate.h"

namespace tarra {

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition) {
    return ccAutoreleaseIfInitialised(
        new CCMoveBy(), [&](CCMoveBy* action) { return action->initWithDuration(duration, deltaPosition); });
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition) {
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = deltaPosition;
    return true;
}

CCObject* CCMoveBy::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCMoveBy, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_positionDelta);
    return copy;
}

void CCMoveBy::start(CCNode* target) {
    CCActionInterval::start(target);
    // Both positions are reset on every start, so a restart measures from the node's current
    // place.
    m_previousPosition = m_startPosition = target->getPosition();
}

void CCMoveBy::update(float time) {
    // delta (100, 50) at time 0.5 gives an offset of (50, 25); a null target is skipped.
    if (m_pTarget) ccStackPosition(m_pTarget, m_startPosition, m_previousPosition, m_positionDelta * time);
}

// The reverse keeps the duration and negates the delta.
CCActionInterval* CCMoveBy::reverse() { return create(m_fDuration, -m_positionDelta); }

}  // namespace tarra
