/*
 * Swaps the inherited column split for a three-row split over half the duration; onEnter is
 * inherited.
 */
#include "transitions/CCTransitionSplitRows.h"

#include "effects/CCSplitRows.h"

namespace tarra {

CCTransitionSplitRows* CCTransitionSplitRows::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionSplitRows>(t, scene);
}

CCActionInterval* CCTransitionSplitRows::action() { return CCSplitRows::create(m_fDuration / 2.0f, 3); }

}  // namespace tarra
