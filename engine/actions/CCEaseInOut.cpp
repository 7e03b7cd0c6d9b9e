/*
 * Power ease-in over the first half of t and mirrored ease-out over the second.
 */
#include "actions/CCEaseInOut.h"

#include <cmath>

namespace tarra {

void CCEaseInOut::update(float t) {
    t *= 2;
    if (t < 1) {
        m_pInner->update(0.5f * powf(t, m_fRate));
    } else {
        m_pInner->update(1.0f - 0.5f * powf(2 - t, m_fRate));
    }
}

// The curve is symmetric about the midpoint, so the reverse keeps the same rate.
CCActionInterval* CCEaseInOut::reverse() { return create(m_pInner->reverse(), m_fRate); }

}  // namespace tarra
