/*
 * Holds the key frames of one widget for one timeline and turns them into engine actions. Frames
 * sit in five lists, one per ActionFrameType. initWithDictionary loads them from JSON and then
 * finds the target widget by its action tag. setUnitTime rebuilds a spawn that runs, for each
 * type, a sequence of actions between consecutive frames, and playAction wraps that spawn and runs
 * it on the target node. updateActionToTimeLine instead poses the target directly at a given time
 * without scheduling anything.
 */
#include "editor/ActionNode.h"

#include "actions/CCActionInterval.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "base/CCArray.h"
#include "editor/ActionFrame.h"
#include "editor/DictionaryValueHelper.h"
#include "editor/UIWidget.h"
#include "editor/UIWidgetFinder.h"
#include "platform/CCCommon.h"
#include "scene/CCNode.h"

namespace tarra::extension {

using editor::EditorJsonDictionary;

ActionNode::ActionNode() {
    m_frameArray = new CCArray();
    // Creates one list per frame type, addressed by the type value. getFrameList and every loop
    // below rely on all five existing.
    for (int i = 0; i < FRAME_TYPE_MAX; ++i) m_frameArray->addObject(CCArray::create());
}

ActionNode::~ActionNode() {
    CC_SAFE_RELEASE(m_action);
    CC_SAFE_RELEASE(m_spawn);
    // Releases the target retained by setObject.
    CC_SAFE_RELEASE(m_object);
    CC_SAFE_RELEASE(m_frameArray);
}

CCArray* ActionNode::getFrameList(int frameType) const {
    // Negative or out-of-range types give null, which insertFrame, addFrame and deleteFrame treat
    // as a no-op.
    if (frameType < 0 || frameType >= FRAME_TYPE_MAX) return nullptr;
    return static_cast<CCArray*>(m_frameArray->objectAtIndex(static_cast<unsigned int>(frameType)));
}

void ActionNode::initWithDictionary(const EditorJsonDictionary* dic, CCObject* root) {
    DictionaryValueHelper* helper = DictionaryValueHelper::shared();
    setActionTag(helper->getIntJson(dic, "ActionTag"));
    const int frameCount = helper->getArrayCountJson(dic, "actionframelist");
    for (int i = 0; i < frameCount; ++i) {
        EditorJsonDictionary* frameDic = helper->getSubDictionaryFromArrayJson(dic, "actionframelist", i);
        if (!frameDic) continue;
        const int frameIndex = helper->getIntJson(frameDic, "frameid");
        // One JSON frame may yield up to five frames, one for each property key present, all
        // sharing its frameid. The array retains each frame, so release only drops the reference
        // taken by new.
        auto append = [&](ActionFrame* frame) {
            frame->setFrameIndex(frameIndex);
            addFrame(frame);
            frame->release();
        };
        if (helper->hasKeyJson(frameDic, "positionx")) {
            auto* frame = new ActionMoveFrame();
            frame->setPosition(CCPoint(helper->getFloatJson(frameDic, "positionx"),
                                       helper->getFloatJson(frameDic, "positiony")));
            append(frame);
        }
        if (helper->hasKeyJson(frameDic, "scalex")) {
            auto* frame = new ActionScaleFrame();
            frame->setScaleX(helper->getFloatJson(frameDic, "scalex"));
            frame->setScaleY(helper->getFloatJson(frameDic, "scaley"));
            append(frame);
        }
        if (helper->hasKeyJson(frameDic, "rotation")) {
            auto* frame = new ActionRotationFrame();
            frame->setRotation(helper->getFloatJson(frameDic, "rotation"));
            append(frame);
        }
        if (helper->hasKeyJson(frameDic, "opacity")) {
            auto* frame = new ActionFadeFrame();
            // Opacity is read as an integer and stored without clamping.
            frame->setOpacity(helper->getIntJson(frameDic, "opacity"));
            append(frame);
        }
        if (helper->hasKeyJson(frameDic, "colorr")) {
            auto* frame = new ActionTintFrame();
            auto channel = [&](const char* key) {
                // Keeps the low eight bits of each channel, so 300 becomes 44 and -1 becomes 255.
                return static_cast<GLubyte>(static_cast<unsigned int>(helper->getIntJson(frameDic, key)) &
                                            0xFFu);
            };
            frame->setColor(ccColor3B{channel("colorr"), channel("colorg"), channel("colorb")});
            append(frame);
        }
        delete frameDic;
    }
    // Needs the action tag read above. The spawn is not built here; it is built the next time
    // setUnitTime is called.
    initActionNodeFromRoot(root);
}

void ActionNode::initActionNodeFromRoot(CCObject* root) {
    // A plain node root is only logged and leaves the target unset, so refreshActionProperty
    // returns null and playAction does nothing for this node.
    if (dynamic_cast<CCNode*>(root)) {
        CCLog("Need a definition of <initActionNodeFromRoot> for gameObject");
        return;
    }
    if (auto* widget = dynamic_cast<UIWidget*>(root)) {
        UIWidget* target = UIWidgetFinder::seekActionWidgetByActionTag(widget, m_actionTag);
        if (target) setObject(target);
    }
}

void ActionNode::setObject(CCObject* object) {
    // The new object is retained before the old one is released, so an object kept alive only
    // through the old target is not freed in between.
    if (object == m_object) return;
    CC_SAFE_RETAIN(object);
    CC_SAFE_RELEASE(m_object);
    m_object = object;
}

void ActionNode::setUnitTime(float unitTime) {
    m_unitTime = unitTime;
    // Any change of unit time rebuilds the spawn, since every action duration depends on it.
    refreshActionProperty();
}

CCNode* ActionNode::getTargetNode() {
    if (auto* node = dynamic_cast<CCNode*>(m_object)) return node;
    // A widget is animated through its container node, so running and stopping actions go to that
    // node.
    if (auto* widget = dynamic_cast<UIWidget*>(m_object)) return widget->getContainerNode();
    return nullptr;
}

void ActionNode::insertFrame(int index, ActionFrame* frame) {
    CCArray* list = frame ? getFrameList(frame->getFrameType()) : nullptr;
    if (!list) return;
    // Negative positions clamp to 0 and positions past the end append; for example, index 9 on a
    // three-frame list inserts at 3.
    const unsigned int at = index < 0 ? 0u : static_cast<unsigned int>(index);
    list->insertObject(frame, at > list->count() ? list->count() : at);
}

void ActionNode::addFrame(ActionFrame* frame) {
    CCArray* list = frame ? getFrameList(frame->getFrameType()) : nullptr;
    if (list) list->addObject(frame);
}

void ActionNode::deleteFrame(ActionFrame* frame) {
    CCArray* list = frame ? getFrameList(frame->getFrameType()) : nullptr;
    if (list) list->removeObject(frame);
}

void ActionNode::clearAllFrame() {
    // Removes the frames only; the spawn built from them stays until refreshActionProperty runs
    // again.
    for (int i = 0; i < FRAME_TYPE_MAX; ++i) getFrameList(i)->removeAllObjects();
}

int ActionNode::getFirstFrameIndex() const {
    // Reads only the first frame of each list, so the result is the smallest index only when each
    // list is in ascending frame order. With no frames at all it returns 0.
    int first = 99999;
    bool found = false;
    for (int i = 0; i < FRAME_TYPE_MAX; ++i) {
        CCArray* list = getFrameList(i);
        if (list->count() == 0) continue;
        found = true;
        const int index = static_cast<ActionFrame*>(list->objectAtIndex(0))->getFrameIndex();
        if (index < first) first = index;
    }
    return found ? first : 0;
}

int ActionNode::getLastFrameIndex() const {
    int last = -1;
    bool found = false;
    for (int i = 0; i < FRAME_TYPE_MAX; ++i) {
        CCArray* list = getFrameList(i);
        if (list->count() == 0) continue;
        found = true;
        // Follows the same rule as getFirstFrameIndex, using each list's last frame.
        const int index = static_cast<ActionFrame*>(list->lastObject())->getFrameIndex();
        if (index > last) last = index;
    }
    return found ? last : 0;
}

CCSpawn* ActionNode::refreshActionProperty() {
    if (!m_object) return nullptr;
    CCArray* spawnArray = CCArray::create();
    for (int i = 0; i < FRAME_TYPE_MAX; ++i) {
        CCArray* list = getFrameList(i);
        if (list->count() == 0) continue;
        CCArray* sequenceArray = CCArray::create();
        // Starting at j = 1 means the first frame of a type adds no action; play poses the widget
        // at time 0 first. Frames 0 and 10 with unit time 0.1 give one action of 1.0 s.
        for (unsigned int j = 1; j < list->count(); ++j) {
            auto* previous = static_cast<ActionFrame*>(list->objectAtIndex(j - 1));
            auto* frame = static_cast<ActionFrame*>(list->objectAtIndex(j));
            const float duration = float(frame->getFrameIndex() - previous->getFrameIndex()) * m_unitTime;
            if (CCActionInterval* action = frame->getAction(duration)) sequenceArray->addObject(action);
        }
        if (CCSequence* sequence = CCSequence::create(sequenceArray)) spawnArray->addObject(sequence);
    }
    // The played sequence wraps the old spawn, so it is dropped with it. isActionDone then reports
    // done until playAction runs again.
    CC_SAFE_RELEASE_NULL(m_action);
    CC_SAFE_RELEASE(m_spawn);
    m_spawn = CCSpawn::create(spawnArray);
    CC_SAFE_RETAIN(m_spawn);
    return m_spawn;
}

void ActionNode::playAction() {
    if (!m_object || !m_spawn) return;
    CC_SAFE_RELEASE(m_action);
    // Retained so that stopAction and isActionDone can reach the running action later.
    m_action = CCSequence::create(m_spawn, nullptr);
    CC_SAFE_RETAIN(m_action);
    runAction();
}

void ActionNode::runAction() {
    CCNode* node = getTargetNode();
    if (node && m_action) node->runAction(m_action);
}

void ActionNode::stopAction() {
    CCNode* node = getTargetNode();
    if (node && m_action) node->stopAction(m_action);
}

// A node that never played counts as done, so it cannot hold back its timeline's loop check.
bool ActionNode::isActionDone() { return m_action ? m_action->isDone() : true; }

void ActionNode::easingToFrame(float duration, float progress, ActionFrame* frame) {
    CCActionInterval* action = frame->getAction(duration);
    CCNode* node = getTargetNode();
    if (!action || !node) return;
    // Starting the action on the node and then calling update with the progress sets the property
    // to that fraction at once, outside the scheduler.
    action->start(node);
    action->update(progress);
}

bool ActionNode::updateActionToTimeLine(float time) {
    bool result = false;
    for (int i = 0; i < FRAME_TYPE_MAX; ++i) {
        CCArray* list = getFrameList(i);
        const unsigned int count = list->count();
        for (unsigned int j = 0; j < count; ++j) {
            auto* frame = static_cast<ActionFrame*>(list->objectAtIndex(j));
            const float frameTime = float(frame->getFrameIndex()) * m_unitTime;
            // Finds, for each type, the first frame at or after the given time. A type whose
            // frames all lie before that time is left untouched.
            if (frameTime < time) continue;
            if (frameTime == time) {
                easingToFrame(1.0f, 1.0f, frame);
                result = true;
            } else if (j == 0) {
                easingToFrame(1.0f, 1.0f, frame);
                result = false;
            } else {
                auto* previous = static_cast<ActionFrame*>(list->objectAtIndex(j - 1));
                const float duration = float(frame->getFrameIndex() - previous->getFrameIndex()) * m_unitTime;
                // The previous frame is applied in full first, so the partial step below starts
                // from its value. With frames 0 and 10, unit time 0.1 and time 0.4, the duration
                // is 1.0 and the progress 0.4.
                easingToFrame(duration, 1.0f, previous);
                easingToFrame(duration, (time - float(previous->getFrameIndex()) * m_unitTime) / duration,
                              frame);
                result = true;
            }
            break;
        }
    }
    // Each type overwrites result, so it reflects only the last type that found a frame.
    return result;
}

}  // namespace tarra::extension
