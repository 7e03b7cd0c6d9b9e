/*
 * An instant action that sets its target visible on update, holds no state of its own and reverses
 * to a CCHide.
 */
#include "actions/CCShow.h"

#include "actions/CCHide.h"
#include "scene/CCNode.h"

namespace tarra {

CCShow* CCShow::create() {
    auto* action = new CCShow();
    action->autorelease();
    return action;
}

CCObject* CCShow::copyWithZone(CCZone* zone) { return ccCopyWithBase<CCShow, CCActionInstant>(this, zone); }

void CCShow::update(float t) {
    if (m_pTarget) m_pTarget->setVisible(true);
}

CCActionInstant* CCShow::reverse() { return CCHide::create(); }

}  // namespace tarra
