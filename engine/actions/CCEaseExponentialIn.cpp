/*
 * Exponential ease-in curve, reversed into the exponential ease-out around the reversed inner
 * action.
 */
#include "actions/CCEaseExponentialIn.h"

#include <cmath>

#include "actions/CCEaseExponentialOut.h"

namespace tarra {

void CCEaseExponentialIn::update(float t) {
    // At t = 1 this passes 2^0 - 0.001 = 0.999, not 1; only t = 0 is special-cased to exactly 0.
    m_pInner->update(t == 0 ? 0 : powf(2, 10 * (t / 1 - 1)) - 1 * 0.001f);
}

CCActionInterval* CCEaseExponentialIn::reverse() { return CCEaseExponentialOut::create(m_pInner->reverse()); }

}  // namespace tarra
