/*
 * Spins the outgoing scene twice round while shrinking it during the first half, then runs the
 * reversed sequence on the incoming scene, which grows and spins back in during the second half.
 */
#include "transitions/CCTransitionRotoZoom.h"

#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCRotateBy.h"
#include "actions/CCScaleBy.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "director/CCDirector.h"

namespace tarra {

CCTransitionRotoZoom* CCTransitionRotoZoom::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionRotoZoom>(t, scene);
}

void CCTransitionRotoZoom::onEnter() {
    CCTransitionScene::onEnter();
    // Starting at 0.001 lets the reversed scale by 0.001 bring the incoming scene back to full
    // size.
    m_pInScene->setScale(0.001f);
    m_pOutScene->setScale(1.0f);
    m_pInScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pOutScene->setAnchorPoint(CCPoint(0.5f, 0.5f));

    CCActionInterval* rotozoom =
        CCSequence::create(CCSpawn::create(CCScaleBy::create(m_fDuration / 2, 0.001f),
                                           CCRotateBy::create(m_fDuration / 2, 360 * 2), nullptr),
                           CCDelayTime::create(m_fDuration / 2), nullptr);
    m_pOutScene->runAction(rotozoom);
    // The reversed sequence begins with the half-duration delay, so the incoming scene waits while
    // the outgoing one spins away; finish runs when the reversal ends.
    m_pInScene->runAction(
        CCSequence::create(rotozoom->reverse(),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr));
}

}  // namespace tarra
