/*
 * Keeps the registered delegates in a list behind a private Impl, plus a pointer to the one
 * attached delegate. Delegates join and leave through their own constructor and destructor.
 * Attaching asks both the current holder and the newcomer, then moves the pointer and notifies
 * each side. Text calls reach only the attached delegate, while keyboard notifications reach every
 * registered one through a snapshot.
 */
#include "director/CCIMEDispatcher.h"

#include <algorithm>
#include <list>
#include <vector>

namespace tarra {

class CCIMEDispatcher::Impl {
public:
    using DelegateList = std::list<CCIMEDelegate*>;

    void init() { m_attached = nullptr; }

    DelegateList::iterator findDelegate(CCIMEDelegate* delegate) {
        return std::find(m_delegates.begin(), m_delegates.end(), delegate);
    }
    bool contains(CCIMEDelegate* delegate) { return findDelegate(delegate) != m_delegates.end(); }

    // Most recently registered first.
    DelegateList m_delegates;
    CCIMEDelegate* m_attached = nullptr;
};

CCIMEDispatcher::CCIMEDispatcher() : m_pImpl(new Impl()) { m_pImpl->init(); }

CCIMEDispatcher::~CCIMEDispatcher() {
    delete m_pImpl;
    // Every method checks m_pImpl first, so clearing it turns later calls into no-ops.
    m_pImpl = nullptr;
}

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher() {
    static CCIMEDispatcher s_instance;
    return &s_instance;
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* delegate) {
    // Duplicates are ignored; push_front means keyboard notifications reach the newest delegate
    // first.
    if (!delegate || !m_pImpl || m_pImpl->contains(delegate)) return;
    m_pImpl->m_delegates.push_front(delegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* delegate) {
    if (!delegate || !m_pImpl) return;
    auto it = m_pImpl->findDelegate(delegate);
    if (it == m_pImpl->m_delegates.end()) return;
    // A destroyed delegate leaves silently: it can no longer take a notification.
    if (m_pImpl->m_attached == delegate) m_pImpl->m_attached = nullptr;
    m_pImpl->m_delegates.erase(it);
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
    // Only a registered delegate can attach. Re-attaching the delegate that is already attached
    // takes the first branch: it must consent to both detach and attach, and it gets didDetach and
    // then didAttach.
    if (!m_pImpl || !delegate || !m_pImpl->contains(delegate)) return false;

    if (CCIMEDelegate* old = m_pImpl->m_attached) {
        // Either refusal leaves the current holder attached and unnotified.
        if (!old->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
        // The pointer changes before each notification so a delegate that asks back sees the new state.
        m_pImpl->m_attached = nullptr;
        old->didDetachWithIME();
        m_pImpl->m_attached = delegate;
        delegate->didAttachWithIME();
        return true;
    }

    // With nothing attached, only the newcomer is asked.
    if (!delegate->canAttachWithIME()) return false;
    m_pImpl->m_attached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
    // Only the attached delegate can detach; for any other delegate the call returns false without
    // asking it.
    if (!m_pImpl || !delegate || m_pImpl->m_attached != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    m_pImpl->m_attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* text, int len) {
    // Empty or negative lengths never reach the delegate.
    if (!m_pImpl || !text || len <= 0 || !m_pImpl->m_attached) return;
    m_pImpl->m_attached->insertText(text, len);
}

void CCIMEDispatcher::dispatchDeleteBackward() {
    if (!m_pImpl || !m_pImpl->m_attached) return;
    m_pImpl->m_attached->deleteBackward();
}

const char* CCIMEDispatcher::getContentText() {
    const char* text = nullptr;
    if (m_pImpl && m_pImpl->m_attached) text = m_pImpl->m_attached->getContentText();
    return text ? text : "";
}

void CCIMEDispatcher::dispatchKeyboardNotification(Notification notification,
                                                   CCIMEKeyboardNotificationInfo& info) {
    if (!m_pImpl) return;
    // A delegate may create or destroy delegates from its notification: walk a snapshot and skip
    // any that has left the list meanwhile, so no destroyed delegate is called.
    std::vector<CCIMEDelegate*> snapshot(m_pImpl->m_delegates.begin(), m_pImpl->m_delegates.end());
    for (CCIMEDelegate* delegate : snapshot) {
        if (delegate && m_pImpl->contains(delegate)) (delegate->*notification)(info);
    }
}

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    // Each of the four dispatch methods names the delegate member to call through a member
    // pointer; the call through it is still virtual, so overrides run.
    dispatchKeyboardNotification(&CCIMEDelegate::keyboardWillShow, info);
}

void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info) {
    dispatchKeyboardNotification(&CCIMEDelegate::keyboardDidShow, info);
}

void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    dispatchKeyboardNotification(&CCIMEDelegate::keyboardWillHide, info);
}

void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info) {
    dispatchKeyboardNotification(&CCIMEDelegate::keyboardDidHide, info);
}

}  // namespace tarra
