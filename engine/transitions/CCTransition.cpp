/*
 * The base transition. init picks the incoming and outgoing scenes and holds a reference to each.
 * onEnter and onExit drive both scenes' enter and exit callbacks, with touch dispatch off in
 * between, and draw visits the scenes in the order sceneOrder chose. A subclass animation ends by
 * calling finish, which resets both scenes and schedules setNewScene so the director replaces the
 * transition. finishNow does the reset and sets the cleanup flag without scheduling anything.
 */
#include "transitions/CCTransition.h"

#include <initializer_list>

#include "director/CCDirector.h"
#include "director/CCTouchDispatcher.h"
#include "platform/CCCommon.h"
#include "scene/CCCamera.h"
#include "scene/ccCreate.h"

namespace tarra {

CCTransitionScene::~CCTransitionScene() {
    CC_SAFE_RELEASE(m_pInScene);
    CC_SAFE_RELEASE(m_pOutScene);
}

CCTransitionScene* CCTransitionScene::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionScene>(t, scene);
}

bool CCTransitionScene::initWithDuration(float t, CCScene* scene) {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director ? director->getRunningScene() : nullptr;
    // A transition started while another runs leaves the scene the running one is heading to.
    if (auto* runningTransition = dynamic_cast<CCTransitionScene*>(running))
        running = runningTransition->getInScene();
    // Checked before CCScene::init, so a refused scene leaves the transition untouched. Comparing
    // against the redirected running scene also refuses a scene that another transition is already
    // heading to.
    if (!scene || scene == running) {
        CCLog("CCTransitionScene::initWithDuration: %s",
              scene ? "the incoming scene is already running" : "no incoming scene");
        return false;
    }
    if (!CCScene::init()) return false;

    m_fDuration = t;
    // The new scene is retained before the old pointer is released, so reinitialising with the
    // same scene never drops its last reference.
    scene->retain();
    CC_SAFE_RELEASE(m_pInScene);
    m_pInScene = scene;

    // With no running scene, an empty scene is made the outgoing one, so draw and the enter and
    // exit calls always have an outgoing scene.
    CCScene* outScene = running ? running : CCScene::create();
    if (!outScene) return false;
    outScene->retain();
    CC_SAFE_RELEASE(m_pOutScene);
    m_pOutScene = outScene;

    sceneOrder();
    return true;
}

void CCTransitionScene::sceneOrder() { m_bIsInSceneOnTop = true; }

void CCTransitionScene::draw() {
    CCScene::draw();
    if (!m_pInScene || !m_pOutScene) return;
    if (m_bIsInSceneOnTop) {
        m_pOutScene->visit();
        m_pInScene->visit();
    } else {
        m_pInScene->visit();
        m_pOutScene->visit();
    }
}

void CCTransitionScene::onEnter() {
    CCScene::onEnter();
    CCDirector* director = CCDirector::sharedDirector();
    // Saved for finishNow, which sets the cleanup flag without reading the director at hand-over
    // time.
    m_bEnteredWithCleanup = director->isSendCleanupToScene();
    director->getTouchDispatcher()->setDispatchEvents(false);
    if (m_pOutScene) m_pOutScene->onExitTransitionDidStart();
    if (m_pInScene) m_pInScene->onEnter();
}

void CCTransitionScene::onExit() {
    CCScene::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
    if (m_pOutScene) m_pOutScene->onExit();
    if (m_pInScene) m_pInScene->onEnterTransitionDidFinish();
}

void CCTransitionScene::cleanup() {
    CCScene::cleanup();
    // Only setNewScene or finishNow set the flag, so cleanup before either of them leaves the
    // outgoing scene alone.
    if (m_bIsSendCleanupToScene && m_pOutScene) m_pOutScene->cleanup();
}

void CCTransitionScene::resetScenes() {
    if (!m_pInScene || !m_pOutScene) return;
    for (CCScene* scene : {m_pInScene, m_pOutScene}) {
        scene->setPosition(CCPoint(0, 0));
        scene->setScale(1.0f);
        scene->setRotation(0.0f);
        scene->getCamera()->restore();
    }
    m_pInScene->setVisible(true);
    // The outgoing scene is left hidden; only the incoming scene is on screen once the transition
    // ends.
    m_pOutScene->setVisible(false);
}

void CCTransitionScene::finish() {
    resetScenes();
    // The hand-over runs later from the scheduler, not here inside the action callback that called
    // finish.
    schedule(schedule_selector(CCTransitionScene::setNewScene), 0);
}

void CCTransitionScene::setNewScene(float) {
    // Unscheduled first so that the selector fires only once.
    unschedule(schedule_selector(CCTransitionScene::setNewScene));
    CCDirector* director = CCDirector::sharedDirector();
    // Read at hand-over time, so cleanup acts on the outgoing scene only if the director was set
    // to clean up the scene it replaces.
    m_bIsSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(m_pInScene);
    // resetScenes hid the outgoing scene; showing it again leaves it visible wherever it is used
    // next.
    if (m_pOutScene) m_pOutScene->setVisible(true);
}

void CCTransitionScene::finishNow() {
    resetScenes();
    m_bIsSendCleanupToScene = m_bEnteredWithCleanup;
    if (m_pOutScene) m_pOutScene->setVisible(true);
}

void CCTransitionScene::hideOutShowIn() {
    if (!m_pInScene || !m_pOutScene) return;
    m_pInScene->setVisible(true);
    m_pOutScene->setVisible(false);
}

}  // namespace tarra
