/*
 * Routes each phase's touch set to handlers kept in two arrays in ascending priority order.
 * Targeted handlers get the touches one by one and may claim and swallow them; standard handlers
 * then get the remaining set. While touches() runs, m_bLocked is set, so add, remove and
 * remove-all requests are queued and applied once the dispatch is over. init() must run before any
 * other call, because it creates the arrays every other method uses. Handlers are matched by
 * delegate, and forceAddHandler keeps at most one handler per delegate in each array.
 */
#include "director/CCTouchDispatcher.h"

#include <algorithm>

#include "base/CCArray.h"
#include "base/CCSet.h"
#include "director/CCTouch.h"
#include "director/CCTouchDelegateProtocol.h"
#include "director/CCTouchHandler.h"

namespace tarra {

namespace {

// Every element the dispatcher puts in its arrays is a CCTouchHandler, so the cast holds for any
// valid index.
CCTouchHandler* handlerAt(CCArray* array, unsigned int index) {
    return static_cast<CCTouchHandler*>(array->objectAtIndex(index));
}

}  // namespace

// m_pHandlersToRemove is a plain C array of delegate pointers, so it is freed rather than released
// like the three CCArrays.
CCTouchDispatcher::~CCTouchDispatcher() {
    CC_SAFE_RELEASE(m_pTargetedHandlers);
    CC_SAFE_RELEASE(m_pStandardHandlers);
    CC_SAFE_RELEASE(m_pHandlersToAdd);
    ccCArrayFree(m_pHandlersToRemove);
    m_pHandlersToRemove = nullptr;
}

// Each array is retained here and released in the destructor; nothing else in the dispatcher
// creates them.
bool CCTouchDispatcher::init() {
    m_bDispatchEvents = true;
    m_pTargetedHandlers = CCArray::createWithCapacity(8);
    m_pTargetedHandlers->retain();
    m_pStandardHandlers = CCArray::createWithCapacity(4);
    m_pStandardHandlers->retain();
    m_pHandlersToAdd = CCArray::createWithCapacity(8);
    m_pHandlersToAdd->retain();
    m_pHandlersToRemove = ccCArrayNew(8);
    m_bToRemove = false;
    m_bToAdd = false;
    m_bToQuit = false;
    m_bLocked = false;
    // This refills the phase table with the identity mapping, so index i always means phase i, the
    // same as the member initialiser.
    for (int i = 0; i < ccTouchMax; ++i) m_sHandlerHelperData[i] = i;
    return true;
}

void CCTouchDispatcher::forceAddHandler(CCTouchHandler* handler, CCArray* array) {
    // After every lower priority, before equal ones: the newest of a priority is served first.
    unsigned int index = 0;
    // Example: priorities [-1, 0, 0, 5] and a new handler of priority 0. Only the -1 is lower, so
    // index ends at 1 and the new handler goes in front of both 0s.
    for (unsigned int i = 0; i < array->count(); ++i) {
        CCTouchHandler* existing = handlerAt(array, i);
        if (existing->getPriority() < handler->getPriority()) ++index;
        // If this array already holds the delegate, nothing is inserted, and the existing handler
        // keeps its priority and swallow flag.
        if (existing->getDelegate() == handler->getDelegate()) return;
    }
    array->insertObject(handler, index);
}

void CCTouchDispatcher::addHandler(CCTouchHandler* handler, CCArray* array) {
    // A null handler, which is what a failed create returns (for example for a null delegate), is
    // ignored.
    if (!handler) return;
    if (!m_bLocked) {
        forceAddHandler(handler, array);
        return;
    }
    CCTouchDelegate* delegate = handler->getDelegate();
    if (ccCArrayContainsValue(m_pHandlersToRemove, delegate)) {
        // Cancels the pending removal; the existing registration stays as it was.
        ccCArrayRemoveValue(m_pHandlersToRemove, delegate);
        return;
    }
    // The target array is not recorded. At flush time the handler's own type decides which array
    // it joins.
    m_pHandlersToAdd->addObject(handler);
    m_bToAdd = true;
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
    // The created handler is autoreleased, so it stays alive only if an array takes it in.
    addHandler(CCStandardTouchHandler::create(delegate, priority), m_pStandardHandlers);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
    addHandler(CCTargetedTouchHandler::create(delegate, priority, swallowsTouches), m_pTargetedHandlers);
}

// The search stops after the first match in each array, since each array holds at most one handler
// per delegate. A delegate registered both ways loses both handlers.
void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* delegate) {
    for (CCArray* array : {m_pStandardHandlers, m_pTargetedHandlers}) {
        for (unsigned int i = 0; i < array->count(); ++i) {
            if (handlerAt(array, i)->getDelegate() == delegate) {
                array->removeObjectAtIndex(i);
                break;
            }
        }
    }
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
    // A null delegate is ignored.
    if (!delegate) return;
    if (!m_bLocked) {
        forceRemoveDelegate(delegate);
        return;
    }
    // A handler added during this same dispatch is simply dropped; nothing else is removed.
    if (CCTouchHandler* pending = findHandler(m_pHandlersToAdd, delegate)) {
        m_pHandlersToAdd->removeObject(pending);
        return;
    }
    // The delegate is queued even if it is not registered. At flush time forceRemoveDelegate
    // simply finds nothing for it.
    ccCArrayAppendValue(m_pHandlersToRemove, delegate);
    m_bToRemove = true;
}

void CCTouchDispatcher::forceRemoveAllDelegates() {
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
}

void CCTouchDispatcher::removeAllDelegates() {
    if (m_bLocked) {
        // The flag is applied after the queued additions, so handlers added during the same
        // dispatch are dropped as well.
        m_bToQuit = true;
    } else {
        forceRemoveAllDelegates();
    }
}

// The targeted array is searched first, so for a delegate registered both ways this returns the
// targeted handler.
CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* delegate) {
    if (CCTouchHandler* handler = findHandler(m_pTargetedHandlers, delegate)) return handler;
    return findHandler(m_pStandardHandlers, delegate);
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCArray* array, CCTouchDelegate* delegate) {
    if (!array) return nullptr;
    for (unsigned int i = 0; i < array->count(); ++i) {
        CCTouchHandler* handler = handlerAt(array, i);
        if (handler->getDelegate() == delegate) return handler;
    }
    return nullptr;
}

// This sorts the array's slot storage in place by ascending priority. std::sort is not stable, so
// handlers of equal priority may end up in any order relative to each other.
void CCTouchDispatcher::rearrangeHandlers(CCArray* array) {
    CCObject** begin = array->data->slots;
    std::sort(begin, begin + array->count(), [](CCObject* a, CCObject* b) {
        return static_cast<CCTouchHandler*>(a)->getPriority() <
               static_cast<CCTouchHandler*>(b)->getPriority();
    });
}

void CCTouchDispatcher::setPriority(int priority, CCTouchDelegate* delegate) {
    // For a delegate registered both ways, only the targeted handler's priority changes.
    CCTouchHandler* handler = findHandler(delegate);
    // A delegate that was never registered has nothing to re-sort.
    if (!handler) return;
    if (handler->getPriority() == priority) return;
    handler->setPriority(priority);
    // Both arrays are re-sorted because findHandler does not say which array holds the handler.
    rearrangeHandlers(m_pTargetedHandlers);
    rearrangeHandlers(m_pStandardHandlers);
}

namespace {

// Offers one touch to one targeted handler for a phase; true when the handler holds the touch.
bool offerTargeted(CCTargetedTouchHandler* handler, CCTouch* touch, CCEvent* event, int phase) {
    CCTouchDelegate* delegate = handler->getDelegate();
    CCSet* claimed = handler->getClaimedTouches();
    if (phase == CCTOUCHBEGAN) {
        // A touch is claimed only when ccTouchBegan returns true, and claiming adds it to this
        // handler's set.
        if (!delegate->ccTouchBegan(touch, event)) return false;
        claimed->addObject(touch);
        return true;
    }
    // After the began phase, a handler sees only the touches it claimed. Ended and cancelled each
    // release the claim after notifying the delegate.
    if (!claimed->containsObject(touch)) return false;
    switch (phase) {
        case CCTOUCHMOVED:
            delegate->ccTouchMoved(touch, event);
            break;
        case CCTOUCHENDED:
            delegate->ccTouchEnded(touch, event);
            claimed->removeObject(touch);
            break;
        case CCTOUCHCANCELLED:
            delegate->ccTouchCancelled(touch, event);
            claimed->removeObject(touch);
            break;
        default:
            break;
    }
    // True for any claimed touch in any phase, so a swallowing handler also keeps moved, ended and
    // cancelled touches from later targeted handlers.
    return true;
}

// Each standard delegate gets one call with the whole set. An unknown phase calls nothing.
void offerStandard(CCTouchDelegate* delegate, CCSet* touches, CCEvent* event, int phase) {
    switch (phase) {
        case CCTOUCHBEGAN:
            delegate->ccTouchesBegan(touches, event);
            break;
        case CCTOUCHMOVED:
            delegate->ccTouchesMoved(touches, event);
            break;
        case CCTOUCHENDED:
            delegate->ccTouchesEnded(touches, event);
            break;
        case CCTOUCHCANCELLED:
            delegate->ccTouchesCancelled(touches, event);
            break;
        default:
            break;
    }
}

}  // namespace

void CCTouchDispatcher::touches(CCSet* touches, CCEvent* event, unsigned int index) {
    // An index outside the phase table, or a null set, returns before the lock is taken.
    if (index >= static_cast<unsigned int>(ccTouchMax) || !touches) return;

    m_bLocked = true;
    const int phase = m_sHandlerHelperData[index];
    const unsigned int targetedCount = m_pTargetedHandlers->count();
    const unsigned int standardCount = m_pStandardHandlers->count();

    // Only with both kinds can swallowing change what standard handlers see.
    const bool needsMutableSet = targetedCount > 0 && standardCount > 0;
    // The copy can shrink as touches are swallowed, while the loop below walks the untouched
    // original. The copy is released at the end. With only one kind of handler, the original set
    // is used and nothing is removed from it.
    CCSet* mutableTouches = needsMutableSet ? touches->duplicate() : touches;

    if (targetedCount > 0) {
        for (auto it = touches->begin(); it != touches->end(); ++it) {
            auto* touch = static_cast<CCTouch*>(*it);
            for (unsigned int i = 0; i < m_pTargetedHandlers->count(); ++i) {
                auto* handler = static_cast<CCTargetedTouchHandler*>(handlerAt(m_pTargetedHandlers, i));
                // A handler that does not hold the touch passes it on to the next one. A handler
                // that holds it without swallowing also lets later handlers see it.
                if (!offerTargeted(handler, touch, event, phase)) continue;
                if (handler->isSwallowsTouches()) {
                    // Example: A (priority -1, swallows) claims a touch. B (priority 0) and every
                    // standard handler never see it.
                    if (needsMutableSet) mutableTouches->removeObject(touch);
                    break;
                }
            }
        }
    }

    // Standard delegates are skipped when every touch was swallowed.
    if (standardCount > 0 && mutableTouches->count() > 0) {
        for (unsigned int i = 0; i < m_pStandardHandlers->count(); ++i) {
            offerStandard(handlerAt(m_pStandardHandlers, i)->getDelegate(), mutableTouches, event, phase);
        }
    }

    if (needsMutableSet) mutableTouches->release();
    // The lock is cleared before the flush. The flush calls the force variants, which apply
    // changes at once.
    m_bLocked = false;

    // Deferred changes, in this order: removals, additions, remove-all.
    if (m_bToRemove) {
        m_bToRemove = false;
        // Each queued delegate is removed from both arrays. Delegates that are not registered are
        // skipped harmlessly.
        for (unsigned int i = 0; i < m_pHandlersToRemove->count; ++i) {
            forceRemoveDelegate(static_cast<CCTouchDelegate*>(m_pHandlersToRemove->slots[i]));
        }
        ccCArrayRemoveAllValues(m_pHandlersToRemove);
    }
    if (m_bToAdd) {
        m_bToAdd = false;
        for (unsigned int i = 0; i < m_pHandlersToAdd->count(); ++i) {
            CCTouchHandler* handler = handlerAt(m_pHandlersToAdd, i);
            // The dynamic type picks the array. Any handler that is not targeted goes to the
            // standard array.
            if (dynamic_cast<CCTargetedTouchHandler*>(handler)) {
                forceAddHandler(handler, m_pTargetedHandlers);
            } else {
                forceAddHandler(handler, m_pStandardHandlers);
            }
        }
        // Clearing the queue drops its hold on the handlers. Those that were inserted are now kept
        // by their target array.
        m_pHandlersToAdd->removeAllObjects();
    }
    if (m_bToQuit) {
        m_bToQuit = false;
        forceRemoveAllDelegates();
    }
}

// With dispatching turned off, every phase is dropped, not queued for later.
void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* event) {
    if (m_bDispatchEvents) this->touches(touches, event, CCTOUCHCANCELLED);
}

}  // namespace tarra
