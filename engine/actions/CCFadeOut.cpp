/*
 * Sets the target's opacity against progress, falling from 255; the reverse is a fade-in of the
 * same duration.
 */
#include "actions/CCFadeOut.h"

#include "actions/CCFadeIn.h"
#include "actions/ccActionColour.h"

namespace tarra {

CCFadeOut* CCFadeOut::create(float d) {
    auto* action = new CCFadeOut();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

CCObject* CCFadeOut::copyWithZone(CCZone* zone) { return ccCopyWithBase<CCFadeOut, CCActionInterval>(this, zone); }

void CCFadeOut::update(float time) {
    // time 0.25 hands 191.25 to ccTruncatedByte; targets without a colour interface get no call.
    if (CCRGBAProtocol* rgba = ccRGBATarget(m_pTarget)) rgba->setOpacity(ccTruncatedByte((1 - time) * 255));
}

// The reverse keeps only the duration.
CCActionInterval* CCFadeOut::reverse() { return CCFadeIn::create(m_fDuration); }

}  // namespace tarra
