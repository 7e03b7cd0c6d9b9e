/*
 * Holds one keypad delegate for the dispatcher and keeps it alive: the delegate is retained
 * through its CCObject side when set, and released on replacement or destruction.
 */
#include "director/CCKeypadHandler.h"

#include "director/CCKeypadDelegate.h"

namespace tarra {

namespace {

// Delegates are retained through their object side.
CCObject* objectSide(CCKeypadDelegate* delegate) { return dynamic_cast<CCObject*>(delegate); }

}  // namespace

CCKeypadHandler::~CCKeypadHandler() {
    if (m_pDelegate) objectSide(m_pDelegate)->release();
}

CCKeypadHandler* CCKeypadHandler::create(CCKeypadDelegate* delegate) {
    auto* handler = new CCKeypadHandler();
    if (handler->initWithDelegate(delegate)) {
        handler->autorelease();
        return handler;
    }
    // Init failed before retaining anything, so this frees only the handler.
    handler->release();
    return nullptr;
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* delegate) {
    CCAssert(delegate != nullptr, "keypad delegate must not be null");
    if (!delegate) return false;
    m_pDelegate = delegate;
    objectSide(delegate)->retain();
    return true;
}

void CCKeypadHandler::setDelegate(CCKeypadDelegate* delegate) {
    // Retaining before releasing means passing the current delegate again cannot free it in
    // between.
    if (delegate) objectSide(delegate)->retain();
    if (m_pDelegate) objectSide(m_pDelegate)->release();
    m_pDelegate = delegate;
}

}  // namespace tarra
