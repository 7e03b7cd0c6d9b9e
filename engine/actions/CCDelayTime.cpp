/*
 * Makes a pause. The interval base does the timing, update leaves the target untouched, and
 * reverse is a fresh delay of equal length.
 */
#include "actions/CCDelayTime.h"

namespace tarra {

CCDelayTime* CCDelayTime::create(float d) {
    auto* action = new CCDelayTime();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

CCObject* CCDelayTime::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCDelayTime, CCActionInterval>(this, zone);
    return copy;
}

void CCDelayTime::update(float t) {}

CCDelayTime* CCDelayTime::reverse() { return create(m_fDuration); }

}  // namespace tarra
