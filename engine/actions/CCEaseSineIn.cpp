/*
 * Sine ease-in, 1 - cos(t * pi/2), reversed into the sine ease-out around the reversed inner
 * action.
 */
#include "actions/CCEaseSineIn.h"

#include <cmath>

#include "actions/CCEaseSineOut.h"
#include "actions/ccEaseConstants.h"

namespace tarra {

void CCEaseSineIn::update(float t) { m_pInner->update(-1 * cosf(t * kCCEaseHalfPi) + 1); }

CCActionInterval* CCEaseSineIn::reverse() { return CCEaseSineOut::create(m_pInner->reverse()); }

}  // namespace tarra
