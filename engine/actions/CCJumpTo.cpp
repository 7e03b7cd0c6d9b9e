/*
 * Hops a node to a fixed position. The stored end position replaces the inherited delta at each
 * start, and the rest of the motion comes from CCJumpBy.
 */
#include "actions/CCJumpTo.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCJumpTo* CCJumpTo::create(float duration, const CCPoint& position, float height, unsigned int jumps) {
    return ccAutoreleaseIfInitialised(new CCJumpTo(), [&](CCJumpTo* action) {
        return action->initWithDuration(duration, position, height, jumps);
    });
}

bool CCJumpTo::initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps) {
    // The base stores the position as delta too; start overwrites it before any update.
    if (!CCJumpBy::initWithDuration(duration, position, height, jumps)) return false;
    m_endPosition = position;
    return true;
}

CCObject* CCJumpTo::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCJumpTo, CCJumpBy>(this, zone);
    // The copy is built from the end position, not the measured delta.
    copy->initWithDuration(m_fDuration, m_endPosition, m_height, m_nJumps);
    return copy;
}

void CCJumpTo::start(CCNode* target) {
    CCJumpBy::start(target);
    // Starting at (10, 0) with end (110, 0) gives a delta of (100, 0); the inherited reverse uses
    // this last delta.
    m_delta = m_endPosition - m_startPosition;
}

}  // namespace tarra
