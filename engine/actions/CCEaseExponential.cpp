/*
 * The three exponential curves. In and out reverse into each other over the reversed inner action,
 * and in-out reverses into itself.
 */
#include "actions/CCEaseExponential.h"

#include <cmath>

namespace tarra {

void CCEaseExponentialIn::update(float t) {
    m_pInner->update(t == 0 ? 0 : powf(2, 10 * (t / 1 - 1)) - 1 * 0.001f);
}

CCActionInterval* CCEaseExponentialIn::reverse() { return CCEaseExponentialOut::create(m_pInner->reverse()); }

void CCEaseExponentialOut::update(float t) { m_pInner->update(t == 1 ? 1 : (-powf(2, -10 * t / 1) + 1)); }

CCActionInterval* CCEaseExponentialOut::reverse() { return CCEaseExponentialIn::create(m_pInner->reverse()); }

void CCEaseExponentialInOut::update(float t) {
    // Example: t = 0.25 becomes 0.5, giving 0.5 · 2^−5 ≈ 0.0156; t = 0.75 becomes 1.5, giving 0.5
    // · (2 − 2^−5) ≈ 0.984.
    t /= 0.5f;
    if (t < 1) {
        t = 0.5f * powf(2, 10 * (t - 1));
    } else {
        t = 0.5f * (-powf(2, -10 * (t - 1)) + 2);
    }
    m_pInner->update(t);
}

CCActionInterval* CCEaseExponentialInOut::reverse() { return create(m_pInner->reverse()); }

}  // namespace tarra
