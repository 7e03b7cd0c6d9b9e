/*
 * An instant action that flips its target's visible flag each time it is applied.
 */
#include "actions/CCToggleVisibility.h"

#include "scene/CCNode.h"

namespace tarra {

CCToggleVisibility* CCToggleVisibility::create() {
    auto* action = new CCToggleVisibility();
    action->autorelease();
    return action;
}

CCObject* CCToggleVisibility::copyWithZone(CCZone* zone) { return ccCopyWithBase<CCToggleVisibility, CCActionInstant>(this, zone); }

void CCToggleVisibility::update(float t) {
    // The flag is read at the moment of the update, so applying the action twice restores it.
    if (m_pTarget) m_pTarget->setVisible(!m_pTarget->isVisible());
}

}  // namespace tarra
