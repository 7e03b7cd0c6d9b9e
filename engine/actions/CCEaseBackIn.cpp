/*
 * Back-in curve t²((s + 1)t − s) with the shared overshoot constant s; it reverses into a back-out
 * over the reversed inner action.
 */
#include "actions/CCEaseBackIn.h"

#include "actions/CCEaseBackOut.h"
#include "actions/ccEaseConstants.h"

namespace tarra {

void CCEaseBackIn::update(float t) {
    m_pInner->update(t * t * ((kCCEaseBackOvershoot + 1) * t - kCCEaseBackOvershoot));
}

CCActionInterval* CCEaseBackIn::reverse() { return CCEaseBackOut::create(m_pInner->reverse()); }

}  // namespace tarra
