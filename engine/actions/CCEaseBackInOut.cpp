/*
 * Back in-out: doubles t, applies the back-in shape to the first half scaled into 0..0.5, and
 * applies the back-out shape to the second half shifted into 0.5..1. Both halves use an overshoot
 * 1.525 times larger.
 */
#include "actions/CCEaseBackInOut.h"

#include "actions/ccEaseConstants.h"

namespace tarra {

void CCEaseBackInOut::update(float t) {
    constexpr float overshoot = kCCEaseBackOvershoot * 1.525f;
    t = t * 2;
    if (t < 1) {
        m_pInner->update((t * t * ((overshoot + 1) * t - overshoot)) / 2);
    } else {
        t = t - 2;
        m_pInner->update((t * t * ((overshoot + 1) * t + overshoot)) / 2 + 1);
    }
}

CCActionInterval* CCEaseBackInOut::reverse() { return create(m_pInner->reverse()); }

}  // namespace tarra
