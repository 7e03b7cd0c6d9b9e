/*
 * Defines the three back-ease curves, each mapping progress t to the value passed to the wrapped
 * action. In and out reverse into each other over the reversed inner action, and in-out reverses
 * into itself.
 */
#include "actions/CCEaseBack.h"

namespace tarra {

namespace {
// How far the curve overshoots.
constexpr float kOvershoot = 1.70158f;
}  // namespace

// Example: t = 0.5 gives 0.25 · (2.70158 · 0.5 − 1.70158) ≈ −0.0877, a dip below 0; t = 1 gives
// exactly 1.
void CCEaseBackIn::update(float t) { m_pInner->update(t * t * ((kOvershoot + 1) * t - kOvershoot)); }

CCActionInterval* CCEaseBackIn::reverse() { return CCEaseBackOut::create(m_pInner->reverse()); }

void CCEaseBackOut::update(float t) {
    t = t - 1;
    m_pInner->update(t * t * ((kOvershoot + 1) * t + kOvershoot) + 1);
}

CCActionInterval* CCEaseBackOut::reverse() { return CCEaseBackIn::create(m_pInner->reverse()); }

void CCEaseBackInOut::update(float t) {
    // The in-out overshoot is about 2.595, deeper than the single-sided curves.
    constexpr float overshoot = kOvershoot * 1.525f;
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
