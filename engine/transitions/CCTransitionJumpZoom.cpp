#include "transitions/CCTransitionJumpZoom.h"

#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCJumpBy.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "director/CCDirector.h"

namespace tarra {

CCTransitionJumpZoom* CCTransitionJumpZoom::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionJumpZoom>(t, scene);
}

void CCTransitionJumpZoom::onEnter() {
    CCTransitionScene::onEnter();
    const CCSize s = CCDirector::sharedDirector()->getWinSize();

    m_pInScene->setScale(0.5f);
    m_pInScene->setPosition(CCPoint(s.width, 0));
    m_pInScene->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pOutScene->setAnchorPoint(CCPoint(0.5f, 0.5f));

    CCActionInterval* jump = CCJumpBy::create(m_fDuration / 4, CCPoint(-s.width, 0), s.width / 4, 2);
    // Each scene jumps with an action of its own: one shared action would end its first run in
    // the frame the second starts, stopping on whichever scene started it last.
    CCActionInterval* jumpIn = ccAutoreleasedCopy(jump);
    CCActionInterval* scaleIn = CCScaleTo::create(m_fDuration / 4, 1.0f);
    CCActionInterval* scaleOut = CCScaleTo::create(m_fDuration / 4, 0.5f);

    m_pOutScene->runAction(CCSequence::create(scaleOut, jump, nullptr));
    m_pInScene->runAction(
        CCSequence::create(CCDelayTime::create(m_fDuration / 2), jumpIn, scaleIn,
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr));
}

}  // namespace tarra
