/*
 * Bounce-in over the first half scaled into 0..0.5, and bounce-out over the second half shifted
 * into 0.5..1; reverses into itself.
 */
#include "actions/CCEaseBounceInOut.h"

namespace tarra {

void CCEaseBounceInOut::update(float t) {
    if (t < 0.5f) {
        m_pInner->update((1 - bounceCurve(1 - t * 2)) * 0.5f);
    } else {
        m_pInner->update(bounceCurve(t * 2 - 1) * 0.5f + 0.5f);
    }
}

CCActionInterval* CCEaseBounceInOut::reverse() { return create(m_pInner->reverse()); }

}  // namespace tarra
