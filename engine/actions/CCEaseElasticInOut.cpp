/*
 * Elastic in-out: exact 0 and 1 pass through. Otherwise u = 2t − 1 gives half an elastic-in below
 * 0, and at or above 0 half an elastic-out lifted by 1.
 */
#include "actions/CCEaseElasticInOut.h"

#include <cmath>

#include "actions/ccEaseConstants.h"

namespace tarra {

void CCEaseElasticInOut::update(float t) {
    float value = t;
    if (t != 0 && t != 1) {
        t = t * 2;
        // The sine divides by the period, so a zero is replaced here; it is written to m_fPeriod,
        // so reverse passes 0.45 on too.
        if (m_fPeriod == 0) m_fPeriod = 0.3f * 1.5f;
        const float s = m_fPeriod / 4;
        t = t - 1;
        if (t < 0) {
            value = -0.5f * powf(2, 10 * t) * sinf((t - s) * kCCEasePi * 2 / m_fPeriod);
        } else {
            value = powf(2, -10 * t) * sinf((t - s) * kCCEasePi * 2 / m_fPeriod) * 0.5f + 1;
        }
    }
    m_pInner->update(value);
}

CCActionInterval* CCEaseElasticInOut::reverse() { return create(m_pInner->reverse(), m_fPeriod); }

}  // namespace tarra
