#include "platform/CCThread.h"

#include "base/CCAutoreleasePool.h"

namespace tarra {

CCThread::CCThread() : m_pAutoreleasePool(nullptr) {}

CCThread::~CCThread() { CC_SAFE_RELEASE(m_pAutoreleasePool); }

void CCThread::createAutoreleasePool() {
    CC_SAFE_RELEASE(m_pAutoreleasePool);
    m_pAutoreleasePool = new CCAutoreleasePool();
}

}  // namespace tarra
