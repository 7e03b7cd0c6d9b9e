/*
 * Flips about the same diagonal axis values as the plain angular flip but passes true to
 * ccStartFlip, adding a zoom out and back in; create returns null when initialisation fails.
 */
#include "transitions/CCTransitionZoomFlipAngular.h"

#include "scene/ccCreate.h"
#include "transitions/ccFlipTransition.h"

namespace tarra {

CCTransitionZoomFlipAngular* CCTransitionZoomFlipAngular::create(float t, CCScene* s, tOrientation o) {
    return ccAutoreleaseIfInitialised(
        new CCTransitionZoomFlipAngular(),
        [&](CCTransitionZoomFlipAngular* transition) { return transition->initWithDuration(t, s, o); });
}

CCTransitionZoomFlipAngular* CCTransitionZoomFlipAngular::create(float t, CCScene* s) {
    // Defaults to kCCTransitionOrientationRightOver.
    return create(t, s, kCCTransitionOrientationRightOver);
}

void CCTransitionZoomFlipAngular::onEnter() {
    CCTransitionSceneOriented::onEnter();
    ccStartFlip(this, ccFlipAxis{kCCTransitionOrientationRightOver, -45, 45}, true);
}

}  // namespace tarra
