/*
 * initWithAction sets up the ease first; if that fails, the period keeps its earlier value.
 */
#include "actions/CCEaseElastic.h"

namespace tarra {

bool CCEaseElastic::initWithAction(CCActionInterval* action, float period) {
    if (!CCActionEase::initWithAction(action)) return false;
    m_fPeriod = period;
    return true;
}

CCActionInterval* CCEaseElastic::reverse() { return nullptr; }

}  // namespace tarra
