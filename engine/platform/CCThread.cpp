#include "platform/CCThread.h"

#include "base/CCAutoreleasePool.h"

namespace tarra {

CCThread::CCThread() : m_pAutoreleasePool(nullptr) {}

CCThread::~CCThread() {
    // Drained like a main-thread pool, so no object keeps a pooled mark: one destroyed with such a
    // mark would look for itself in the main thread's pool manager, from this thread.
    if (m_pAutoreleasePool) m_pAutoreleasePool->clear();
    CC_SAFE_RELEASE(m_pAutoreleasePool);
}

void CCThread::createAutoreleasePool() {
    if (m_pAutoreleasePool) m_pAutoreleasePool->clear();
    CC_SAFE_RELEASE(m_pAutoreleasePool);
    m_pAutoreleasePool = new CCAutoreleasePool();
}

}  // namespace tarra
