/*
 * Swaps the tile effect of the inherited fade sweep for one running towards the bottom-left; the
 * base onEnter runs it.
 */
#include "transitions/CCTransitionFadeBL.h"

#include "effects/CCFadeOutBLTiles.h"

namespace tarra {

CCTransitionFadeBL* CCTransitionFadeBL::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionFadeBL>(t, scene);
}

CCActionInterval* CCTransitionFadeBL::actionWithSize(const CCSize& size) {
    return CCFadeOutBLTiles::create(m_fDuration, size);
}

}  // namespace tarra
