/*
 * Scales the outgoing scene down while the incoming one grows from almost nothing, both eased out
 * at rate 2 over the full duration.
 */
#include "transitions/CCTransitionShrinkGrow.h"

#include "actions/CCCallFunc.h"
#include "actions/CCEaseOut.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"

namespace tarra {

CCTransitionShrinkGrow* CCTransitionShrinkGrow::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionShrinkGrow>(t, scene);
}

CCActionInterval* CCTransitionShrinkGrow::easeActionWithAction(CCActionInterval* action) {
    return CCEaseOut::create(action, 2.0f);
}

void CCTransitionShrinkGrow::onEnter() {
    CCTransitionScene::onEnter();
    m_pInScene->setScale(0.001f);
    m_pOutScene->setScale(1.0f);
    // The two anchors make the scenes scale about different points: the incoming one at two thirds
    // of its width, the outgoing one at one third.
    m_pInScene->setAnchorPoint(CCPoint(2 / 3.0f, 0.5f));
    m_pOutScene->setAnchorPoint(CCPoint(1 / 3.0f, 0.5f));

    // finish is attached to the outgoing scene's sequence; both scalings last m_fDuration, so they
    // end together.
    m_pOutScene->runAction(
        CCSequence::create(easeActionWithAction(CCScaleTo::create(m_fDuration, 0.01f)),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr));
    m_pInScene->runAction(easeActionWithAction(CCScaleTo::create(m_fDuration, 1.0f)));
}

}  // namespace tarra
