/*
 * Implements the base control: init resets the state flags and builds a dictionary that maps each
 * single event bit to an array of CCInvocation objects. Adding or removing a target-action pair
 * splits the event mask into bits and edits each bit's array; sendActionsForControlEvents walks
 * the same bits, invokes the stored invocations in the order they were added, and then calls a
 * script handler when a script type is set. A separate map keeps script handler ids by whole event
 * mask. The state setters only store a flag and call the virtual needsLayout, through which
 * subclasses redraw.
 */
#include "controls/CCControl.h"

#include <vector>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCInteger.h"
#include "base/CCString.h"
#include "director/CCDirector.h"
#include "director/CCScriptSupport.h"
#include "director/CCTouch.h"
#include "director/CCTouchDispatcher.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

namespace {

// Calls fn with each of the nine event bits that the mask holds, in increasing order.
template <typename Fn>
void forEachEventBit(CCControlEvent controlEvents, Fn fn) {
    // For example, a mask of 5 calls fn with 1 and then with 4.
    for (int i = 0; i < kControlEventTotalNumber; ++i) {
        const CCControlEvent bit = 1u << i;
        if (controlEvents & bit) fn(bit);
    }
}

}  // namespace

CCControl* CCControl::create() { return ccCreateInitialised<CCControl>(); }

CCControl::CCControl() = default;

// Balances the new done in init; the control owns its dispatch table.
CCControl::~CCControl() { CC_SAFE_RELEASE(m_pDispatchTable); }

bool CCControl::init() {
    if (!CCLayer::init()) return false;
    m_eState = CCControlStateNormal;
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    // Priority 1 is the value registerWithTouchDispatcher passes when the control claims touches.
    setTouchPriority(1);
    // Dropping any earlier table means a second init starts with no registered actions and leaks
    // nothing.
    CC_SAFE_RELEASE(m_pDispatchTable);
    m_pDispatchTable = new CCDictionary();
    m_mapHandleOfControlEvent.clear();
    return true;
}

void CCControl::onEnter() { CCLayer::onEnter(); }

void CCControl::onExit() { CCLayer::onExit(); }

void CCControl::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCControl::setOpacityModifyRGB(bool value) {
    m_bOpacityModifyRGB = value;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(getChildren(), child) {
        // Only direct children that take colour are updated; deeper descendants keep their own
        // setting.
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacityModifyRGB(value);
    }
}

void CCControl::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    // Enabling always sets Normal and disabling always sets Disabled, so any Highlighted state
    // held before is replaced.
    m_eState = enabled ? CCControlStateNormal : CCControlStateDisabled;
    needsLayout();
}

void CCControl::setSelected(bool selected) {
    m_bSelected = selected;
    needsLayout();
}

void CCControl::setHighlighted(bool highlighted) {
    m_bHighlighted = highlighted;
    needsLayout();
}

void CCControl::sendActionsForControlEvents(CCControlEvent controlEvents) {
    forEachEventBit(controlEvents, [&](CCControlEvent bit) {
        // Actions may add or remove invocations of this event: walk a snapshot that keeps each
        // invocation alive until its turn.
        CCArray* list = dispatchListforControlEvent(bit);
        std::vector<CCInvocation*> snapshot;
        snapshot.reserve(list->count());
        CCObject* object = nullptr;
        CCARRAY_FOREACH(list, object) {
            object->retain();
            snapshot.push_back(static_cast<CCInvocation*>(object));
        }
        for (CCInvocation* invocation : snapshot) {
            invocation->invoke(this);
            invocation->release();
        }

        if (m_scriptType != kScriptTypeNone) {
            // The handler is looked up by the whole mask that was passed in, as
            // addHandleOfControlEvent stores it, and is called once for each set bit with that bit
            // as its third argument.
            const int handler = getHandleOfControlEvent(controlEvents);
            CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine();
            if (handler != -1 && engine) {
                CCArray* args = CCArray::createWithCapacity(3);
                args->addObject(CCString::create(""));
                args->addObject(this);
                args->addObject(CCInteger::create(int(bit)));
                engine->executeEventWithArgs(handler, args);
            }
        }
    });
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, CCControlHandler action,
                                                    CCControlEvent controlEvents) {
    forEachEventBit(controlEvents,
                    [&](CCControlEvent bit) { addTargetWithActionForControlEvent(target, action, bit); });
}

void CCControl::addTargetWithActionForControlEvent(CCObject* target, CCControlHandler action,
                                                   CCControlEvent controlEvent) {
    // Each bit gets its own invocation, so a two-bit mask stores two; nothing checks for an
    // existing identical pair, and adding the same pair twice makes it run twice.
    dispatchListforControlEvent(controlEvent)->addObject(CCInvocation::create(target, action, controlEvent));
}

void CCControl::removeTargetWithActionForControlEvents(CCObject* target, CCControlHandler action,
                                                       CCControlEvent controlEvents) {
    forEachEventBit(controlEvents,
                    [&](CCControlEvent bit) { removeTargetWithActionForControlEvent(target, action, bit); });
}

void CCControl::removeTargetWithActionForControlEvent(CCObject* target, CCControlHandler action,
                                                      CCControlEvent controlEvent) {
    CCArray* list = dispatchListforControlEvent(controlEvent);
    // With both null, every invocation of this event goes, whatever its target or action.
    if (!target && !action) {
        list->removeAllObjects();
        return;
    }
    // From the end, so that removals leave the indices still to visit unchanged.
    for (unsigned int i = list->count(); i-- > 0;) {
        auto* invocation = static_cast<CCInvocation*>(list->objectAtIndex(i));
        const bool targetMatches = !target || invocation->getTarget() == target;
        const bool actionMatches = !action || invocation->getAction() == action;
        // A null target with a given action removes that action for every target; a given target
        // with a null action removes all of that target's actions.
        if (targetMatches && actionMatches) list->removeObjectAtIndex(i, true);
    }
}

CCArray* CCControl::dispatchListforControlEvent(CCControlEvent controlEvent) {
    // The event bit itself is the dictionary key.
    const intptr_t key = intptr_t(controlEvent);
    auto* list = static_cast<CCArray*>(m_pDispatchTable->objectForKey(key));
    // Created on demand, so sending or removing an event that was never registered also leaves an
    // empty list behind.
    if (!list) {
        list = CCArray::createWithCapacity(1);
        m_pDispatchTable->setObject(list, key);
    }
    return list;
}

CCPoint CCControl::getTouchLocation(CCTouch* touch) { return convertToNodeSpace(touch->getLocation()); }

bool CCControl::isTouchInside(CCTouch* touch) {
    // The bounding box is in the parent's coordinates, so the touch is converted into the parent's
    // space; the control must have a parent.
    const CCPoint location = getParent()->convertToNodeSpace(touch->getLocation());
    return boundingBox().containsPoint(location);
}

bool CCControl::hasVisibleParents() {
    // For example, a visible control inside a hidden layer gives false, even if every node above
    // that layer is visible.
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void CCControl::addHandleOfControlEvent(int handler, CCControlEvent controlEvents) {
    // A second handler for the same mask replaces the first; masks 1 and 3 are separate entries
    // and do not find each other.
    m_mapHandleOfControlEvent[int(controlEvents)] = handler;
}

void CCControl::removeHandleOfControlEvent(CCControlEvent controlEvents) {
    m_mapHandleOfControlEvent.erase(int(controlEvents));
}

int CCControl::getHandleOfControlEvent(CCControlEvent controlEvents) {
    auto it = m_mapHandleOfControlEvent.find(int(controlEvents));
    return it == m_mapHandleOfControlEvent.end() ? -1 : it->second;
}

}  // namespace tarra::extension
