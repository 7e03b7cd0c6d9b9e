/*
 * Starts the incoming scene one window height above; the inherited MoveTo brings it to the origin,
 * for example from (0, 320) in a 320-high window.
 */
#include "transitions/CCTransitionMoveInT.h"

#include "director/CCDirector.h"

namespace tarra {

CCTransitionMoveInT* CCTransitionMoveInT::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionMoveInT>(t, scene);
}

void CCTransitionMoveInT::initScenes() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(CCPoint(0, s.height));
}

}  // namespace tarra
