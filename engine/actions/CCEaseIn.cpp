/*
 * Power ease-in; its reverse uses rate 1 / rate, so rate 2 reverses to 0.5.
 */
#include "actions/CCEaseIn.h"

#include <cmath>

namespace tarra {

void CCEaseIn::update(float t) { m_pInner->update(powf(t, m_fRate)); }

CCActionInterval* CCEaseIn::reverse() { return create(m_pInner->reverse(), 1 / m_fRate); }

}  // namespace tarra
