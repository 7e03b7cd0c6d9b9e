/*
 * An instant action that detaches its target from its parent through removeFromParentAndCleanup,
 * passing the cleanup flag fixed at init; copies keep the flag, and an update without a target
 * does nothing.
 */
#include "actions/CCRemoveSelf.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCRemoveSelf* CCRemoveSelf::create(bool isNeedCleanUp) {
    return ccAutoreleaseIfInitialised(new CCRemoveSelf(),
                                      [&](CCRemoveSelf* action) { return action->init(isNeedCleanUp); });
}

bool CCRemoveSelf::init(bool isNeedCleanUp) {
    m_bIsNeedCleanUp = isNeedCleanUp;
    return true;
}

CCObject* CCRemoveSelf::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCRemoveSelf, CCActionInstant>(this, zone);
    copy->init(m_bIsNeedCleanUp);
    return copy;
}

void CCRemoveSelf::update(float t) {
    if (m_pTarget) m_pTarget->removeFromParentAndCleanup(m_bIsNeedCleanUp);
}

// The reverse is another removal with the same flag, not a re-insertion.
CCActionInstant* CCRemoveSelf::reverse() { return create(m_bIsNeedCleanUp); }

}  // namespace tarra
