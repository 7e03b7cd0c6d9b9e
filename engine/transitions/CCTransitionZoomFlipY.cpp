/*
 * Scene transition that flips both scenes about the horizontal axis while zooming; create
 * initialises it, and onEnter hands the whole animation to the shared flip routine.
 */
#include "transitions/CCTransitionZoomFlipY.h"

#include "scene/ccCreate.h"
#include "transitions/ccFlipTransition.h"

namespace tarra {

CCTransitionZoomFlipY* CCTransitionZoomFlipY::create(float t, CCScene* s, tOrientation o) {
    return ccAutoreleaseIfInitialised(new CCTransitionZoomFlipY(), [&](CCTransitionZoomFlipY* transition) {
        return transition->initWithDuration(t, s, o);
    });
}

CCTransitionZoomFlipY* CCTransitionZoomFlipY::create(float t, CCScene* s) {
    return create(t, s, kCCTransitionOrientationUpOver);
}

void CCTransitionZoomFlipY::onEnter() {
    CCTransitionSceneOriented::onEnter();
    // UpOver is the forward orientation here, and X angles of 90 tilt the orbit so the turn is
    // about the horizontal axis.
    ccStartFlip(this, ccFlipAxis{kCCTransitionOrientationUpOver, 90, 90}, true);
}

}  // namespace tarra
