/*
 * Builds and starts the actions shared by the flip transitions. The outgoing scene turns for the
 * first half of the duration and then hides. The incoming scene waits that half, turns into view,
 * and then calls finish on the transition.
 */
#include "transitions/ccFlipTransition.h"

#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCHide.h"
#include "actions/CCOrbitCamera.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCShow.h"
#include "actions/CCSpawn.h"

namespace tarra {

void ccStartFlip(CCTransitionSceneOriented* transition, const ccFlipAxis& axis, bool zoom) {
    CCScene* in = transition->getInScene();
    CCScene* out = transition->getOutScene();
    const float half = transition->getDuration() / 2;
    in->setVisible(false);

    // Forward turns both scenes by +90 degrees about Z: the outgoing one from 0 to 90 (edge-on),
    // the incoming one from 270 to 360. Otherwise they turn from 0 to -90 and from 90 to 0.
    const bool forward = transition->getOrientation() == axis.forwardOrientation;
    const float inAngleZ = forward ? 270 : 90;
    const float inDeltaZ = forward ? 90 : -90;
    const float outDeltaZ = forward ? 90 : -90;

    CCFiniteTimeAction* inTurn = CCOrbitCamera::create(half, 1, 0, inAngleZ, inDeltaZ, axis.inAngleX, 0);
    CCFiniteTimeAction* outTurn = CCOrbitCamera::create(half, 1, 0, 0, outDeltaZ, axis.outAngleX, 0);
    if (zoom) {
        inTurn = CCSpawn::create(inTurn, CCScaleTo::create(half, 1), CCShow::create(), nullptr);
        outTurn = CCSpawn::create(outTurn, CCScaleTo::create(half, 0.5f), nullptr);
    } else {
        inTurn = CCSequence::create(CCShow::create(), inTurn, nullptr);
    }
    CCActionInterval* inA = CCSequence::create(
        CCDelayTime::create(half), inTurn,
        CCCallFunc::create(transition, callfunc_selector(CCTransitionScene::finish)), nullptr);
    CCActionInterval* outA =
        CCSequence::create(outTurn, CCHide::create(), CCDelayTime::create(half), nullptr);

    // The incoming scene starts at half size so that the scale action grows it to 1.
    if (zoom) in->setScale(0.5f);
    in->runAction(inA);
    out->runAction(outA);
}

}  // namespace tarra
