/*
 * An instant action that moves its target to a fixed position: the position is stored at init,
 * carried into copies and applied in update, which does nothing without a target.
 */
#include "actions/CCPlace.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCPlace* CCPlace::create(const CCPoint& pos) {
    return ccAutoreleaseIfInitialised(new CCPlace(), [&](CCPlace* action) { return action->initWithPosition(pos); });
}

bool CCPlace::initWithPosition(const CCPoint& pos) {
    m_tPosition = pos;
    return true;
}

CCObject* CCPlace::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCPlace, CCActionInstant>(this, zone);
    copy->initWithPosition(m_tPosition);
    return copy;
}

void CCPlace::update(float t) {
    if (m_pTarget) m_pTarget->setPosition(m_tPosition);
}

}  // namespace tarra
