/*
 * Builds the diagonal flip: create stores the orientation through the base initialisation and
 * returns null when that fails, and onEnter hands the flip itself to ccStartFlip.
 */
#include "transitions/CCTransitionFlipAngular.h"

#include "scene/ccCreate.h"
#include "transitions/ccFlipTransition.h"

namespace tarra {

CCTransitionFlipAngular* CCTransitionFlipAngular::create(float t, CCScene* s, tOrientation o) {
    return ccAutoreleaseIfInitialised(
        new CCTransitionFlipAngular(),
        [&](CCTransitionFlipAngular* transition) { return transition->initWithDuration(t, s, o); });
}

CCTransitionFlipAngular* CCTransitionFlipAngular::create(float t, CCScene* s) {
    return create(t, s, kCCTransitionOrientationRightOver);
}

void CCTransitionFlipAngular::onEnter() {
    CCTransitionSceneOriented::onEnter();
    // Passing false gives the plain flip; the zoomed variant passes true with the same axis
    // values.
    ccStartFlip(this, ccFlipAxis{kCCTransitionOrientationRightOver, -45, 45}, false);
}

}  // namespace tarra
