/*
 * Keeps one CCKeypadHandler per registration in an array, in registration order. While a dispatch
 * walks the array it is locked: add and remove requests go into two queues and are applied after
 * the walk, removals first. Outside a dispatch they apply at once through the force methods.
 */
#include "director/CCKeypadDispatcher.h"

#include "base/CCArray.h"
#include "director/CCKeypadDelegate.h"
#include "director/CCKeypadHandler.h"

namespace tarra {

CCKeypadDispatcher::CCKeypadDispatcher() {
    m_pDelegates = CCArray::create();
    m_pDelegates->retain();
    // These queues hold the delegates requested during a dispatch, with room for 8 to start.
    m_pHandlersToAdd = ccCArrayNew(8);
    m_pHandlersToRemove = ccCArrayNew(8);
}

CCKeypadDispatcher::~CCKeypadDispatcher() {
    CC_SAFE_RELEASE(m_pDelegates);
    ccCArrayFree(m_pHandlersToAdd);
    ccCArrayFree(m_pHandlersToRemove);
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
    if (!delegate) return;
    if (m_bLocked) {
        ccCArrayAppendValue(m_pHandlersToAdd, delegate);
        m_bToAdd = true;
    } else {
        // There is no duplicate check: adding the same delegate twice makes two handlers, and the
        // delegate then gets each key twice.
        forceAddDelegate(delegate);
    }
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
    if (!delegate) return;
    if (m_bLocked) {
        ccCArrayAppendValue(m_pHandlersToRemove, delegate);
        m_bToRemove = true;
    } else {
        forceRemoveDelegate(delegate);
    }
}

void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* delegate) {
    if (CCKeypadHandler* handler = CCKeypadHandler::create(delegate)) m_pDelegates->addObject(handler);
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* delegate) {
    // Only the first handler for the delegate is removed, so a delegate added twice needs two
    // removals.
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        auto* handler = static_cast<CCKeypadHandler*>(m_pDelegates->objectAtIndex(i));
        if (handler && handler->getDelegate() == delegate) {
            m_pDelegates->removeObjectAtIndex(i);
            return;
        }
    }
}

bool CCKeypadDispatcher::dispatchKeypadMessage(int type) {
    m_bLocked = true;
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        auto* handler = static_cast<CCKeypadHandler*>(m_pDelegates->objectAtIndex(i));
        // A null slot stops the walk for this message.
        if (!handler) break;
        CCKeypadDelegate* delegate = handler->getDelegate();
        // Unknown types reach no delegate, yet the queues are still flushed and the result is
        // still true.
        if (type == kTypeBackClicked) {
            delegate->keyBackClicked();
        } else if (type == kTypeMenuClicked) {
            delegate->keyMenuClicked();
        }
    }
    m_bLocked = false;

    // Removals queued during the dispatch go first, then additions.
    if (m_bToRemove) {
        m_bToRemove = false;
        for (unsigned int i = 0; i < m_pHandlersToRemove->count; ++i) {
            forceRemoveDelegate(static_cast<CCKeypadDelegate*>(m_pHandlersToRemove->slots[i]));
        }
        ccCArrayRemoveAllValues(m_pHandlersToRemove);
    }
    if (m_bToAdd) {
        m_bToAdd = false;
        for (unsigned int i = 0; i < m_pHandlersToAdd->count; ++i) {
            forceAddDelegate(static_cast<CCKeypadDelegate*>(m_pHandlersToAdd->slots[i]));
        }
        ccCArrayRemoveAllValues(m_pHandlersToAdd);
    }
    return true;
}

}  // namespace tarra
