/*
 * Back-out mirrors the back-in shape: with u = t − 1 it passes u²((s + 1)u + s) + 1, which is 0 at
 * t = 0 and 1 at t = 1.
 */
#include "actions/CCEaseBackOut.h"

#include "actions/CCEaseBackIn.h"
#include "actions/ccEaseConstants.h"

namespace tarra {

void CCEaseBackOut::update(float t) {
    t = t - 1;
    m_pInner->update(t * t * ((kCCEaseBackOvershoot + 1) * t + kCCEaseBackOvershoot) + 1);
}

CCActionInterval* CCEaseBackOut::reverse() { return CCEaseBackIn::create(m_pInner->reverse()); }

}  // namespace tarra
