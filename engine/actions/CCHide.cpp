#include "actions/CCHide.h"

#include "actions/CCShow.h"
#include "scene/CCNode.h"

namespace tarra {

// Takes no parameters, so it is autoreleased without an init call.
CCHide* CCHide::create() {
    auto* action = new CCHide();
    action->autorelease();
    return action;
}

CCObject* CCHide::copyWithZone(CCZone* zone) { return ccCopyWithBase<CCHide, CCActionInstant>(this, zone); }

void CCHide::update(float t) {
    // A null target is skipped; t is not used.
    if (m_pTarget) m_pTarget->setVisible(false);
}

// Always reverses to a show, whatever the earlier visibility.
CCActionInstant* CCHide::reverse() { return CCShow::create(); }

}  // namespace tarra
