/*
 * Elastic-in: t of exactly 0 or 1 passes through unchanged. Otherwise it sends −2^(10(t−1)) ·
 * sin((t − 1 − p/4) · 2π/p) for period p. It reverses into an elastic-out with the same period.
 */
#include "actions/CCEaseElasticIn.h"

#include <cmath>

#include "actions/CCEaseElasticOut.h"
#include "actions/ccEaseConstants.h"

namespace tarra {

void CCEaseElasticIn::update(float t) {
    float value = t;
    if (t != 0 && t != 1) {
        const float s = m_fPeriod / 4;
        t = t - 1;
        value = -powf(2, 10 * t) * sinf((t - s) * kCCEasePi * 2 / m_fPeriod);
    }
    m_pInner->update(value);
}

CCActionInterval* CCEaseElasticIn::reverse() {
    return CCEaseElasticOut::create(m_pInner->reverse(), m_fPeriod);
}

}  // namespace tarra
