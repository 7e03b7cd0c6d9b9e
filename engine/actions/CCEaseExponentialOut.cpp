/*
 * Exponential ease-out curve, reversed into the exponential ease-in.
 */
#include "actions/CCEaseExponentialOut.h"

#include <cmath>

#include "actions/CCEaseExponentialIn.h"

namespace tarra {

// t = 1 is special-cased because 1 - 2^-10 would stop short of 1.
void CCEaseExponentialOut::update(float t) { m_pInner->update(t == 1 ? 1 : (-powf(2, -10 * t / 1) + 1)); }

CCActionInterval* CCEaseExponentialOut::reverse() { return CCEaseExponentialIn::create(m_pInner->reverse()); }

}  // namespace tarra
