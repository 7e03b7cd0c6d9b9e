/*
 * Moves the incoming scene from a start outside the window to the origin over the outgoing one;
 * subclasses override only initScenes to change the start.
 */
#include "transitions/CCTransitionMoveInL.h"

#include "actions/CCCallFunc.h"
#include "actions/CCEaseOut.h"
#include "actions/CCMoveTo.h"
#include "actions/CCSequence.h"
#include "director/CCDirector.h"

namespace tarra {

CCTransitionMoveInL* CCTransitionMoveInL::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionMoveInL>(t, scene);
}

CCActionInterval* CCTransitionMoveInL::easeActionWithAction(CCActionInterval* action) {
    return CCEaseOut::create(action, 2.0f);
}

void CCTransitionMoveInL::onEnter() {
    CCTransitionScene::onEnter();
    // initScenes runs before the move is built; in a 480-wide window the scene starts at (-480,
    // 0), and the MoveTo, eased out at rate 2, brings it to (0, 0).
    initScenes();
    // finish follows the move on the incoming scene and ends the transition when the scene
    // arrives.
    m_pInScene->runAction(
        CCSequence::create(easeActionWithAction(action()),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr));
}

CCActionInterval* CCTransitionMoveInL::action() { return CCMoveTo::create(m_fDuration, CCPoint(0, 0)); }

void CCTransitionMoveInL::initScenes() {
    m_pInScene->setPosition(CCPoint(-CCDirector::sharedDirector()->getWinSize().width, 0));
}

}  // namespace tarra
