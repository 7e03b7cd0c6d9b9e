/*
 * Flips about the horizontal axis through the shared ccStartFlip helper; create returns null when
 * initialisation fails.
 */
#include "transitions/CCTransitionFlipY.h"

#include "scene/ccCreate.h"
#include "transitions/ccFlipTransition.h"

namespace tarra {

CCTransitionFlipY* CCTransitionFlipY::create(float t, CCScene* s, tOrientation o) {
    return ccAutoreleaseIfInitialised(new CCTransitionFlipY(), [&](CCTransitionFlipY* transition) {
        return transition->initWithDuration(t, s, o);
    });
}

CCTransitionFlipY* CCTransitionFlipY::create(float t, CCScene* s) {
    // Defaults to kCCTransitionOrientationUpOver, unlike the other flips, which default to
    // kCCTransitionOrientationRightOver.
    return create(t, s, kCCTransitionOrientationUpOver);
}

void CCTransitionFlipY::onEnter() {
    CCTransitionSceneOriented::onEnter();
    // The base onEnter runs first; false selects the flip without zoom.
    ccStartFlip(this, ccFlipAxis{kCCTransitionOrientationUpOver, 90, 90}, false);
}

}  // namespace tarra
