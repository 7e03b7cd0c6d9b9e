/*
 * Slides both scenes down by the window height less half a point, with the incoming scene drawn
 * below.
 */
#include "transitions/CCTransitionSlideInT.h"

#include "actions/CCMoveBy.h"
#include "director/CCDirector.h"

namespace tarra {

CCTransitionSlideInT* CCTransitionSlideInT::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionSlideInT>(t, scene);
}

void CCTransitionSlideInT::sceneOrder() { m_bIsInSceneOnTop = false; }

void CCTransitionSlideInT::initScenes() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    // In a 320-high window the incoming scene starts at (0, 319.5), and the move by -319.5 brings
    // it to the origin.
    m_pInScene->setPosition(CCPoint(0, s.height - 0.5f));
}

CCActionInterval* CCTransitionSlideInT::action() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    return CCMoveBy::create(m_fDuration, CCPoint(0, -(s.height - 0.5f)));
}

}  // namespace tarra
