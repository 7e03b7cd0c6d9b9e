/*
 * Stores the rate for the rate-shaped eases after the base wraps the inner action.
 */
#include "actions/CCEaseRateAction.h"

namespace tarra {

bool CCEaseRateAction::initWithAction(CCActionInterval* action, float rate) {
    // The rate is stored only once the base accepts the inner action.
    if (!CCActionEase::initWithAction(action)) return false;
    m_fRate = rate;
    return true;
}

CCActionInterval* CCEaseRateAction::reverse() { return create(m_pInner->reverse(), 1 / m_fRate); }

}  // namespace tarra
