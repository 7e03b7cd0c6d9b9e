/*
 * Moves a node to a fixed position by setting the inherited delta at each start.
 */
#include "actions/CCMoveTo.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    return ccAutoreleaseIfInitialised(
        new CCMoveTo(), [&](CCMoveTo* action) { return action->initWithDuration(duration, position); });
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

CCObject* CCMoveTo::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCMoveTo, CCMoveBy>(this, zone);
    // The copy is built from the end position, not the measured delta.
    copy->initWithDuration(m_fDuration, m_endPosition);
    return copy;
}

void CCMoveTo::start(CCNode* target) {
    CCMoveBy::start(target);
    // A node at (10, 20) moving to (110, 20) gets a delta of (100, 0); the inherited reverse
    // negates this last delta.
    m_positionDelta = m_endPosition - target->getPosition();
}

}  // namespace tarra
