/*
 * Runs one named timeline: a list of ActionNodes that share a unit time and are started, stopped
 * and posed together. play first stops, then poses every node at time 0 and runs each node's
 * actions. For a looping timeline, checkLoop is scheduled every frame and calls play again once
 * all nodes are done.
 */
#include "editor/ActionObject.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "editor/ActionNode.h"
#include "editor/DictionaryValueHelper.h"

namespace tarra::extension {

using editor::EditorJsonDictionary;

ActionObject::ActionObject() {
    m_actionNodeList = new CCArray();
    m_scheduler = CCDirector::sharedDirector()->getScheduler();
    // Retained so the destructor can still unschedule checkLoop from it.
    CC_SAFE_RETAIN(m_scheduler);
}

ActionObject::~ActionObject() {
    // Unschedules first, so the scheduler never calls checkLoop on a destroyed object.
    if (m_scheduler) m_scheduler->unscheduleSelector(schedule_selector(ActionObject::checkLoop), this);
    CC_SAFE_RELEASE(m_actionNodeList);
    CC_SAFE_RELEASE(m_scheduler);
}

void ActionObject::initWithDictionary(const EditorJsonDictionary* dic, CCObject* root) {
    DictionaryValueHelper* helper = DictionaryValueHelper::shared();
    setName(helper->getStringJson(dic, "name"));
    setLoop(helper->getBoolJson(dic, "loop"));
    // The list is still empty here, so this only stores the unit time. Each node gets it below
    // after its frames and target are loaded, which also builds that node's spawn.
    setUnitTime(helper->getFloatJson(dic, "unittime"));
    const int nodeCount = helper->getArrayCountJson(dic, "actionnodelist");
    for (int i = 0; i < nodeCount; ++i) {
        EditorJsonDictionary* nodeDic = helper->getSubDictionaryFromArrayJson(dic, "actionnodelist", i);
        auto* node = new ActionNode();
        node->autorelease();
        node->initWithDictionary(nodeDic, root);
        node->setUnitTime(m_unitTime);
        m_actionNodeList->addObject(node);
        delete nodeDic;
    }
}

void ActionObject::setUnitTime(float unitTime) {
    m_unitTime = unitTime;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_actionNodeList, object) { static_cast<ActionNode*>(object)->setUnitTime(unitTime); }
}

void ActionObject::addActionNode(ActionNode* node) {
    if (!node) return;
    m_actionNodeList->addObject(node);
    node->setUnitTime(m_unitTime);
}

void ActionObject::removeActionNode(ActionNode* node) {
    if (node) m_actionNodeList->removeObject(node);
}

void ActionObject::play() {
    stop();
    // Poses every widget at its first frames before the actions start, since the built sequences
    // begin at the second frame.
    updateToFrameByTime(0.0f);
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_actionNodeList, object) { static_cast<ActionNode*>(object)->playAction(); }
    if (m_loop && m_scheduler) {
        // An interval of 0 runs checkLoop every frame until stop unschedules it.
        m_scheduler->scheduleSelector(schedule_selector(ActionObject::checkLoop), this, 0.0f,
                                      kCCRepeatForever, 0.0f, false);
    }
}

void ActionObject::pause() { m_paused = true; }

void ActionObject::stop() {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_actionNodeList, object) { static_cast<ActionNode*>(object)->stopAction(); }
    if (m_scheduler) m_scheduler->unscheduleSelector(schedule_selector(ActionObject::checkLoop), this);
    m_paused = false;
}

void ActionObject::updateToFrameByTime(float time) {
    m_currentTime = time;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_actionNodeList, object) {
        static_cast<ActionNode*>(object)->updateActionToTimeLine(time);
    }
}

void ActionObject::checkLoop(float) {
    if (!m_loop) return;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_actionNodeList, object) {
        // Any node still running postpones the restart to a later frame.
        if (!static_cast<ActionNode*>(object)->isActionDone()) return;
    }
    play();
}

}  // namespace tarra::extension
