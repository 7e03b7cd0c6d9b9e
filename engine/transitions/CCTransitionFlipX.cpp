/*
 * Flips about the vertical axis through the shared ccStartFlip helper; create returns null when
 * initialisation fails, and the two-argument form defaults to kCCTransitionOrientationRightOver.
 */
#include "transitions/CCTransitionFlipX.h"

#include "scene/ccCreate.h"
#include "transitions/ccFlipTransition.h"

namespace tarra {

CCTransitionFlipX* CCTransitionFlipX::create(float t, CCScene* s, tOrientation o) {
    return ccAutoreleaseIfInitialised(new CCTransitionFlipX(), [&](CCTransitionFlipX* transition) {
        return transition->initWithDuration(t, s, o);
    });
}

CCTransitionFlipX* CCTransitionFlipX::create(float t, CCScene* s) {
    return create(t, s, kCCTransitionOrientationRightOver);
}

void CCTransitionFlipX::onEnter() {
    CCTransitionSceneOriented::onEnter();
    // The base onEnter runs first; false selects the flip without zoom.
    ccStartFlip(this, ccFlipAxis{kCCTransitionOrientationRightOver, 0, 0}, false);
}

}  // namespace tarra
