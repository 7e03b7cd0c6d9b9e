/*
 * Builds and tears down the dispatcher's handler records. A handler retains its delegate through
 * the delegate's CCObject side for as long as it refers to it, and releases it when destroyed or
 * when the delegate is replaced. Every create goes through one template: construct, init, then
 * autorelease on success, or release and return null on failure. Targeted handlers also own a set
 * of claimed touches, created in their init and released in their destructor.
 */
#include "director/CCTouchHandler.h"

#include "base/CCSet.h"
#include "director/CCTouchDelegateProtocol.h"

namespace tarra {

namespace {

// Delegates are retained through their object side.
CCObject* objectSide(CCTouchDelegate* delegate) { return dynamic_cast<CCObject*>(delegate); }

template <typename Handler, typename... Args>
Handler* createHandler(Args... args) {
    auto* handler = new Handler();
    if (handler->initWithDelegate(args...)) {
        handler->autorelease();
        return handler;
    }
    // This drops the only reference. m_pDelegate is still null when init failed on a null
    // delegate, so the destructor releases nothing.
    handler->release();
    return nullptr;
}

}  // namespace

CCTouchHandler::~CCTouchHandler() {
    if (m_pDelegate) objectSide(m_pDelegate)->release();
}

CCTouchHandler* CCTouchHandler::create(CCTouchDelegate* delegate, int priority) {
    return createHandler<CCTouchHandler>(delegate, priority);
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
    CCAssert(delegate != nullptr, "touch delegate must not be null");
    // This check makes a null delegate fail init even if the assert does not stop execution.
    if (!delegate) return false;
    m_pDelegate = delegate;
    objectSide(delegate)->retain();
    m_nPriority = priority;
    m_nEnabledSelectors = 0;
    return true;
}

void CCTouchHandler::setDelegate(CCTouchDelegate* delegate) {
    // Retaining before releasing keeps the delegate alive when the same delegate is set again.
    // Null clears the handler.
    if (delegate) objectSide(delegate)->retain();
    if (m_pDelegate) objectSide(m_pDelegate)->release();
    m_pDelegate = delegate;
}

CCStandardTouchHandler* CCStandardTouchHandler::create(CCTouchDelegate* delegate, int priority) {
    return createHandler<CCStandardTouchHandler>(delegate, priority);
}

bool CCStandardTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
    return CCTouchHandler::initWithDelegate(delegate, priority);
}

// m_pClaimedTouches is null when init failed before creating it, and CC_SAFE_RELEASE then does
// nothing.
CCTargetedTouchHandler::~CCTargetedTouchHandler() { CC_SAFE_RELEASE(m_pClaimedTouches); }

CCTargetedTouchHandler* CCTargetedTouchHandler::create(CCTouchDelegate* delegate, int priority,
                                                       bool swallow) {
    return createHandler<CCTargetedTouchHandler>(delegate, priority, swallow);
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallow) {
    if (!CCTouchHandler::initWithDelegate(delegate, priority)) return false;
    // The set starts with the one reference that this handler owns.
    m_pClaimedTouches = new CCSet();
    m_bSwallowsTouches = swallow;
    return true;
}

}  // namespace tarra
