/*
 * Slides both scenes left by the window width less half a point, with the incoming scene drawn on
 * top.
 */
#include "transitions/CCTransitionSlideInR.h"

#include "actions/CCMoveBy.h"
#include "director/CCDirector.h"

namespace tarra {

CCTransitionSlideInR* CCTransitionSlideInR::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionSlideInR>(t, scene);
}

void CCTransitionSlideInR::sceneOrder() { m_bIsInSceneOnTop = true; }

void CCTransitionSlideInR::initScenes() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    // In a 480-wide window the incoming scene starts at (479.5, 0), and the move by -479.5 brings
    // it to the origin.
    m_pInScene->setPosition(CCPoint(s.width - 0.5f, 0));
}

CCActionInterval* CCTransitionSlideInR::action() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    return CCMoveBy::create(m_fDuration, CCPoint(-(s.width - 0.5f), 0));
}

}  // namespace tarra
