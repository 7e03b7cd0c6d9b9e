/*
 * Replaces only the tile effect of the inherited fade sweep with a bottom-up fade; the base
 * onEnter still runs it.
 */
#include "transitions/CCTransitionFadeUp.h"

#include "effects/CCFadeOutUpTiles.h"

namespace tarra {

CCTransitionFadeUp* CCTransitionFadeUp::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionFadeUp>(t, scene);
}

CCActionInterval* CCTransitionFadeUp::actionWithSize(const CCSize& size) {
    return CCFadeOutUpTiles::create(m_fDuration, size);
}

}  // namespace tarra
