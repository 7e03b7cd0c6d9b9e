/*
 * Delivers mouse, keyboard and touch events to delegates held in three priority-ordered lists.
 * Each entry stores the bit mask of methods its delegate implements, and deliver walks a list from
 * the lowest priority value upward, skipping entries without the event's bit and stopping at the
 * first delegate that returns true. Removal during a walk only marks an entry, and marked entries
 * are unlinked once no walk of that list is in progress. Events can also be queued under a lock
 * and delivered later, in order, by dispatchQueuedEvents.
 */
#include "platform/CCEventDispatcher.h"

#include "platform/CCCommon.h"

namespace tarra {

CCEventDispatcher* CCEventDispatcher::sharedDispatcher() {
    // Created on first use, never destroyed (the GL view and the frame timer keep using it).
    static CCEventDispatcher* instance = new CCEventDispatcher();
    return instance;
}

CCEventDispatcher::CCEventDispatcher() : m_dispatchEvents(true), m_queueCount(0) {}

void CCEventDispatcher::addDelegate(void* delegate, long long priority, unsigned long long flags,
                                    DelegateList& list) {
    // Stops at the first live entry with a larger priority, so lower values are called first and
    // equal priorities keep the order they were added in; adding 3 to [1, 3, 5] places it between
    // the old 3 and the 5. The same delegate can be added more than once.
    auto it = list.entries.begin();
    while (it != list.entries.end() && (it->removed || it->priority <= priority)) ++it;
    list.entries.insert(it, ListEntry{delegate, priority, flags, false});
}

// Only the first live entry for the delegate is removed; a delegate added twice needs two calls.
void CCEventDispatcher::removeDelegate(void* delegate, DelegateList& list) {
    for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
        if (it->removed || it->delegate != delegate) continue;
        // While the list is walked the entry stays linked (the walk may stand on it) and is
        // skipped; it is unlinked when the walk ends.
        if (list.walking) {
            it->removed = true;
        } else {
            list.entries.erase(it);
        }
        return;
    }
}

void CCEventDispatcher::removeAllDelegatesFromList(DelegateList& list) {
    // During a walk every entry is only marked, so the remaining delegates of that walk are
    // skipped.
    if (list.walking) {
        for (ListEntry& e : list.entries) e.removed = true;
    } else {
        list.entries.clear();
    }
}

void CCEventDispatcher::pruneRemoved(DelegateList& list) {
    // Does nothing until the outermost walk has ended; nested walks leave marked entries for it.
    if (list.walking) return;
    list.entries.remove_if([](const ListEntry& e) { return e.removed; });
}

void CCEventDispatcher::addMouseDelegate(CCMouseEventDelegate* delegate, long long priority) {
    // A null delegate is ignored; the mask is read once here and delivery checks the stored copy.
    if (delegate) addDelegate(delegate, priority, delegate->mouseDelegateMethods(), m_mouseDelegates);
}
void CCEventDispatcher::removeMouseDelegate(CCMouseEventDelegate* delegate) {
    removeDelegate(delegate, m_mouseDelegates);
}
void CCEventDispatcher::removeAllMouseDelegates() { removeAllDelegatesFromList(m_mouseDelegates); }

void CCEventDispatcher::addKeyboardDelegate(CCKeyboardEventDelegate* delegate, long long priority) {
    if (delegate) addDelegate(delegate, priority, delegate->keyboardDelegateMethods(), m_keyboardDelegates);
}
void CCEventDispatcher::removeKeyboardDelegate(CCKeyboardEventDelegate* delegate) {
    removeDelegate(delegate, m_keyboardDelegates);
}
void CCEventDispatcher::removeAllKeyboardDelegates() { removeAllDelegatesFromList(m_keyboardDelegates); }

void CCEventDispatcher::addTouchDelegate(CCTouchEventDelegate* delegate, long long priority) {
    if (delegate) addDelegate(delegate, priority, delegate->touchDelegateMethods(), m_touchDelegates);
}
void CCEventDispatcher::removeTouchDelegate(CCTouchEventDelegate* delegate) {
    removeDelegate(delegate, m_touchDelegates);
}
void CCEventDispatcher::removeAllTouchDelegates() { removeAllDelegatesFromList(m_touchDelegates); }

template <typename Delegate, typename Call>
void CCEventDispatcher::deliver(DelegateList& list, unsigned long long flag, Call call) {
    // With dispatching off the event is dropped, not held for later.
    if (!m_dispatchEvents) return;
    // A counter rather than a flag, so a delegate that triggers another delivery on the same list
    // keeps the list in walking state until both walks return.
    ++list.walking;
    for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
        if (it->removed || !(it->flags & flag)) continue;
        // A true result means the delegate consumed the event, and delegates after it are not
        // called.
        if (call(static_cast<Delegate*>(it->delegate))) break;
    }
    --list.walking;
    // Marked entries are unlinked only after the count drops, so removal during delivery never
    // unlinks the entry the loop stands on.
    pruneRemoved(list);
}

// Each macro defines one public event method that forwards to deliver with its list, its
// capability bit and the delegate method to call.
#define CC_MOUSE_EVENT(method, flag, delegateMethod)                                                      \
    void CCEventDispatcher::method(const ccInputEvent& event) {                                           \
        deliver<CCMouseEventDelegate>(m_mouseDelegates, flag,                                             \
                                      [&](CCMouseEventDelegate* d) { return d->delegateMethod(event); }); \
    }
#define CC_KEYBOARD_EVENT(method, flag, delegateMethod)                                               \
    void CCEventDispatcher::method(const ccInputEvent& event) {                                       \
        deliver<CCKeyboardEventDelegate>(m_keyboardDelegates, flag, [&](CCKeyboardEventDelegate* d) { \
            return d->delegateMethod(event);                                                          \
        });                                                                                           \
    }
#define CC_TOUCH_EVENT(method, flag, delegateMethod)                                                      \
    void CCEventDispatcher::method(const ccInputEvent& event) {                                           \
        deliver<CCTouchEventDelegate>(m_touchDelegates, flag,                                             \
                                      [&](CCTouchEventDelegate* d) { return d->delegateMethod(event); }); \
    }

CC_MOUSE_EVENT(mouseDown, kCCImplementsMouseDown, ccMouseDown)
CC_MOUSE_EVENT(mouseMoved, kCCImplementsMouseMoved, ccMouseMoved)
CC_MOUSE_EVENT(mouseDragged, kCCImplementsMouseDragged, ccMouseDragged)
CC_MOUSE_EVENT(mouseUp, kCCImplementsMouseUp, ccMouseUp)
CC_MOUSE_EVENT(rightMouseDown, kCCImplementsRightMouseDown, ccRightMouseDown)
CC_MOUSE_EVENT(rightMouseDragged, kCCImplementsRightMouseDragged, ccRightMouseDragged)
CC_MOUSE_EVENT(rightMouseUp, kCCImplementsRightMouseUp, ccRightMouseUp)
CC_MOUSE_EVENT(otherMouseDown, kCCImplementsOtherMouseDown, ccOtherMouseDown)
CC_MOUSE_EVENT(otherMouseDragged, kCCImplementsOtherMouseDragged, ccOtherMouseDragged)
CC_MOUSE_EVENT(otherMouseUp, kCCImplementsOtherMouseUp, ccOtherMouseUp)
CC_MOUSE_EVENT(scrollWheel, kCCImplementsScrollWheel, ccScrollWheel)
CC_MOUSE_EVENT(mouseEntered, kCCImplementsMouseEntered, ccMouseEntered)
CC_MOUSE_EVENT(mouseExited, kCCImplementsMouseExited, ccMouseExited)
CC_KEYBOARD_EVENT(keyUp, kCCImplementsKeyUp, ccKeyUp)
CC_KEYBOARD_EVENT(keyDown, kCCImplementsKeyDown, ccKeyDown)
CC_KEYBOARD_EVENT(flagsChanged, kCCImplementsFlagsChanged, ccFlagsChanged)
CC_TOUCH_EVENT(touchesBeganWithEvent, kCCImplementsTouchesBegan, ccTouchesBeganWithEvent)
CC_TOUCH_EVENT(touchesMovedWithEvent, kCCImplementsTouchesMoved, ccTouchesMovedWithEvent)
CC_TOUCH_EVENT(touchesEndedWithEvent, kCCImplementsTouchesEnded, ccTouchesEndedWithEvent)
CC_TOUCH_EVENT(touchesCancelledWithEvent, kCCImplementsTouchesCancelled, ccTouchesCancelledWithEvent)

#undef CC_MOUSE_EVENT
#undef CC_KEYBOARD_EVENT
#undef CC_TOUCH_EVENT

void CCEventDispatcher::queueEvent(const ccInputEvent& event) {
    // The lock is recursive, so a delegate running inside dispatchQueuedEvents on the same thread
    // can queue events without deadlocking.
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    // A full queue drops the new event after logging.
    if (m_queueCount >= kQueueEventMax) {
        CCLog("CCEventDispatcher: recompile. Increment QUEUE_EVENT_MAX value");
        return;
    }
    m_queue[m_queueCount++] = event;
}

void CCEventDispatcher::runEventMethod(const ccInputEvent& event) {
    // Event types not listed here are ignored.
    switch (event.type) {
        case kCCEventMouseDown:
            mouseDown(event);
            break;
        case kCCEventMouseMoved:
            mouseMoved(event);
            break;
        case kCCEventMouseDragged:
            mouseDragged(event);
            break;
        case kCCEventMouseUp:
            mouseUp(event);
            break;
        case kCCEventRightMouseDown:
            rightMouseDown(event);
            break;
        case kCCEventRightMouseDragged:
            rightMouseDragged(event);
            break;
        case kCCEventRightMouseUp:
            rightMouseUp(event);
            break;
        case kCCEventOtherMouseDown:
            otherMouseDown(event);
            break;
        case kCCEventOtherMouseDragged:
            otherMouseDragged(event);
            break;
        case kCCEventOtherMouseUp:
            otherMouseUp(event);
            break;
        case kCCEventScrollWheel:
            scrollWheel(event);
            break;
        case kCCEventMouseEntered:
            mouseEntered(event);
            break;
        case kCCEventMouseExited:
            mouseExited(event);
            break;
        case kCCEventKeyDown:
            keyDown(event);
            break;
        case kCCEventKeyUp:
            keyUp(event);
            break;
        case kCCEventFlagsChanged:
            flagsChanged(event);
            break;
        case kCCEventTouchesBegan:
            touchesBeganWithEvent(event);
            break;
        case kCCEventTouchesMoved:
            touchesMovedWithEvent(event);
            break;
        case kCCEventTouchesEnded:
            touchesEndedWithEvent(event);
            break;
        case kCCEventTouchesCancelled:
            touchesCancelledWithEvent(event);
            break;
    }
}

void CCEventDispatcher::dispatchQueuedEvents() {
    // The lock is held for the whole pass, so events queued from other threads wait until it ends.
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    // The count is read afresh: events queued by a delegate are delivered in this pass.
    for (int i = 0; i < m_queueCount; ++i) {
        // Example: if the delegate of event 0 in a one-event queue queues another, the count
        // becomes 2 and the new event runs in this same pass.
        const ccInputEvent event = m_queue[i];
        runEventMethod(event);
    }
    // Resetting after the loop empties the queue, including events added during the pass.
    m_queueCount = 0;
}

}  // namespace tarra
