/*
 * Exponential ease-in-out curve, split at the halfway point and reversed into the same curve.
 */
#include "actions/CCEaseExponentialInOut.h"

#include <cmath>

namespace tarra {

void CCEaseExponentialInOut::update(float t) {
    // Doubling maps each half onto 0..2, so t = 0.5 becomes 1, takes the second branch and passes
    // exactly 0.5.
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
