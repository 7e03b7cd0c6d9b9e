/*
 * Slides both scenes up by the window height less half a point, with the incoming scene drawn on
 * top.
 */
#include "transitions/CCTransitionSlideInB.h"

#include "actions/CCMoveBy.h"
#include "director/CCDirector.h"

namespace tarra {

CCTransitionSlideInB* CCTransitionSlideInB::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionSlideInB>(t, scene);
}

void CCTransitionSlideInB::sceneOrder() { m_bIsInSceneOnTop = true; }

void CCTransitionSlideInB::initScenes() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    // In a 320-high window the incoming scene starts at (0, -319.5), and the move by 319.5 brings
    // it to the origin.
    m_pInScene->setPosition(CCPoint(0, -(s.height - 0.5f)));
}

CCActionInterval* CCTransitionSlideInB::action() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    return CCMoveBy::create(m_fDuration, CCPoint(0, s.height - 0.5f));
}

}  // namespace tarra
