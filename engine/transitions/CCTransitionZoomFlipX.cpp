/*
 * Scene transition that flips both scenes about the vertical axis while zooming; create
 * initialises it, and onEnter hands the whole animation to the shared flip routine.
 */
#include "transitions/CCTransitionZoomFlipX.h"

#include "scene/ccCreate.h"
#include "transitions/ccFlipTransition.h"

namespace tarra {

CCTransitionZoomFlipX* CCTransitionZoomFlipX::create(float t, CCScene* s, tOrientation o) {
    return ccAutoreleaseIfInitialised(new CCTransitionZoomFlipX(), [&](CCTransitionZoomFlipX* transition) {
        return transition->initWithDuration(t, s, o);
    });
}

CCTransitionZoomFlipX* CCTransitionZoomFlipX::create(float t, CCScene* s) {
    return create(t, s, kCCTransitionOrientationRightOver);
}

void CCTransitionZoomFlipX::onEnter() {
    CCTransitionSceneOriented::onEnter();
    // RightOver is the forward orientation here, and both X angles of 0 keep the turn about the
    // vertical axis.
    ccStartFlip(this, ccFlipAxis{kCCTransitionOrientationRightOver, 0, 0}, true);
}

}  // namespace tarra
