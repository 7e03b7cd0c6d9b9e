/*
 * Root ease-out: rate 2 passes sqrt(t); the reverse uses rate 1 / rate.
 */
#include "actions/CCEaseOut.h"

#include <cmath>

namespace tarra {

void CCEaseOut::update(float t) { m_pInner->update(powf(t, 1 / m_fRate)); }

CCActionInterval* CCEaseOut::reverse() { return create(m_pInner->reverse(), 1 / m_fRate); }

}  // namespace tarra
