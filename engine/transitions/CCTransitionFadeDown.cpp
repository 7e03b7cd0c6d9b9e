/*
 * Replaces only the tile effect of the inherited fade sweep with a top-down fade; setup, scene
 * order and finishing stay in the base onEnter.
 */
#include "transitions/CCTransitionFadeDown.h"

#include "effects/CCFadeOutDownTiles.h"

namespace tarra {

CCTransitionFadeDown* CCTransitionFadeDown::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionFadeDown>(t, scene);
}

CCActionInterval* CCTransitionFadeDown::actionWithSize(const CCSize& size) {
    return CCFadeOutDownTiles::create(m_fDuration, size);
}

}  // namespace tarra
