/*
 * Sets the target's opacity in proportion to progress; create initialises with the duration and
 * autoreleases, and the reverse is a fade-out of the same duration.
 */
#include "actions/CCFadeIn.h"

#include "actions/CCFadeOut.h"
#include "actions/ccActionColour.h"

namespace tarra {

CCFadeIn* CCFadeIn::create(float d) {
    auto* action = new CCFadeIn();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

CCObject* CCFadeIn::copyWithZone(CCZone* zone) { return ccCopyWithBase<CCFadeIn, CCActionInterval>(this, zone); }

void CCFadeIn::update(float time) {
    // time 0.5 hands 127.5 to ccTruncatedByte; targets without a colour interface get no call.
    if (CCRGBAProtocol* rgba = ccRGBATarget(m_pTarget)) rgba->setOpacity(ccTruncatedByte(time * 255));
}

// The reverse keeps only the duration.
CCActionInterval* CCFadeIn::reverse() { return CCFadeOut::create(m_fDuration); }

}  // namespace tarra
