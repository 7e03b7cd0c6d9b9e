/*
 * The three sine eases. In and out map t through a quarter wave and reverse into each other around
 * the reversed inner action; in-out uses a half wave and reverses into itself.
 */
#include "actions/CCEaseSine.h"

#include <cmath>

#include "actions/ccEaseConstants.h"

namespace tarra {

// At t = 1, cos(pi/2) is 0, so exactly 1 is passed.
void CCEaseSineIn::update(float t) { m_pInner->update(-1 * cosf(t * kCCEaseHalfPi) + 1); }

CCActionInterval* CCEaseSineIn::reverse() { return CCEaseSineOut::create(m_pInner->reverse()); }

void CCEaseSineOut::update(float t) { m_pInner->update(sinf(t * kCCEaseHalfPi)); }

CCActionInterval* CCEaseSineOut::reverse() { return CCEaseSineIn::create(m_pInner->reverse()); }

// At t = 0.5, cos(pi/2) = 0 gives 0.5.
void CCEaseSineInOut::update(float t) { m_pInner->update(-0.5f * (cosf(kCCEasePi * t) - 1)); }

CCActionInterval* CCEaseSineInOut::reverse() { return create(m_pInner->reverse()); }

}  // namespace tarra
