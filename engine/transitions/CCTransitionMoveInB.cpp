/*
 * Starts the incoming scene one window height below; the inherited MoveTo brings it to the origin,
 * for example from (0, -320) in a 320-high window.
 */
#include "transitions/CCTransitionMoveInB.h"

#include "director/CCDirector.h"

namespace tarra {

CCTransitionMoveInB* CCTransitionMoveInB::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionMoveInB>(t, scene);
}

void CCTransitionMoveInB::initScenes() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(CCPoint(0, -s.height));
}

}  // namespace tarra
