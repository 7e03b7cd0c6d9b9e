/*
 * Slides the incoming and outgoing scenes together by almost a window width, each eased out at
 * rate 2; subclasses change the direction and drawing order through initScenes, action and
 * sceneOrder.
 */
#include "transitions/CCTransitionSlideInL.h"

#include "actions/CCCallFunc.h"
#include "actions/CCEaseOut.h"
#include "actions/CCMoveBy.h"
#include "actions/CCSequence.h"
#include "director/CCDirector.h"

namespace tarra {

CCTransitionSlideInL* CCTransitionSlideInL::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionSlideInL>(t, scene);
}

void CCTransitionSlideInL::sceneOrder() { m_bIsInSceneOnTop = false; }

CCActionInterval* CCTransitionSlideInL::easeActionWithAction(CCActionInterval* action) {
    return CCEaseOut::create(action, 2.0f);
}

namespace {
// The slide stops half a point short of the window size, so no gap opens between the scenes.
constexpr float kSlideInset = 0.5f;
}  // namespace

void CCTransitionSlideInL::onEnter() {
    CCTransitionScene::onEnter();
    initScenes();
    // action is called twice, so each scene runs an action of its own rather than sharing one.
    CCActionInterval* in = action();
    CCActionInterval* out = action();
    m_pInScene->runAction(easeActionWithAction(in));
    // finish is chained to the outgoing scene's slide, which lasts as long as the incoming one.
    m_pOutScene->runAction(
        CCSequence::create(easeActionWithAction(out),
                           CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr));
}

void CCTransitionSlideInL::initScenes() {
    // In a 480-wide window this places the incoming scene at (-479.5, 0); the slide by 479.5
    // brings it to the origin.
    m_pInScene->setPosition(CCPoint(-(CCDirector::sharedDirector()->getWinSize().width - kSlideInset), 0));
}

CCActionInterval* CCTransitionSlideInL::action() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    return CCMoveBy::create(m_fDuration, CCPoint(s.width - kSlideInset, 0));
}

}  // namespace tarra
