/*
 * Starts the incoming scene one window width to the right; the inherited MoveTo brings it to the
 * origin, for example from (480, 0) in a 480-wide window.
 */
#include "transitions/CCTransitionMoveInR.h"

#include "director/CCDirector.h"

namespace tarra {

CCTransitionMoveInR* CCTransitionMoveInR::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionMoveInR>(t, scene);
}

void CCTransitionMoveInR::initScenes() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    m_pInScene->setPosition(CCPoint(s.width, 0));
}

}  // namespace tarra
