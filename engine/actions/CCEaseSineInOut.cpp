/*
 * Sine ease-in-out, (1 - cos(pi t)) / 2, rising from 0 to 1 and reversed into itself.
 */
#include "actions/CCEaseSineInOut.h"

#include <cmath>

#include "actions/ccEaseConstants.h"

namespace tarra {

void CCEaseSineInOut::update(float t) { m_pInner->update(-0.5f * (cosf(kCCEasePi * t) - 1)); }

CCActionInterval* CCEaseSineInOut::reverse() { return create(m_pInner->reverse()); }

}  // namespace tarra
