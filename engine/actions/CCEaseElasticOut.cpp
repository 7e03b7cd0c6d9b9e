/*
 * Elastic-out: t of exactly 0 or 1 passes through. Otherwise it sends 2^(−10t) · sin((t − p/4) ·
 * 2π/p) + 1, a wave decaying onto 1. It reverses into an elastic-in with the same period.
 */
#include "actions/CCEaseElasticOut.h"

#include <cmath>

#include "actions/CCEaseElasticIn.h"
#include "actions/ccEaseConstants.h"

namespace tarra {

void CCEaseElasticOut::update(float t) {
    float value = t;
    if (t != 0 && t != 1) {
        const float s = m_fPeriod / 4;
        value = powf(2, -10 * t) * sinf((t - s) * kCCEasePi * 2 / m_fPeriod) + 1;
    }
    m_pInner->update(value);
}

CCActionInterval* CCEaseElasticOut::reverse() {
    return CCEaseElasticIn::create(m_pInner->reverse(), m_fPeriod);
}

}  // namespace tarra
