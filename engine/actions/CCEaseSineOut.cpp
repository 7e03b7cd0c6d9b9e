/*
 * Sine ease-out, sin(t * pi/2), fastest at the start, reversed into the sine ease-in.
 */
#include "actions/CCEaseSineOut.h"

#include <cmath>

#include "actions/CCEaseSineIn.h"
#include "actions/ccEaseConstants.h"

namespace tarra {

void CCEaseSineOut::update(float t) { m_pInner->update(sinf(t * kCCEaseHalfPi)); }

CCActionInterval* CCEaseSineOut::reverse() { return CCEaseSineIn::create(m_pInner->reverse()); }

}  // namespace tarra
