/*
 * One lazily created manager keeps a CCArray of autorelease pools whose last entry is the current
 * pool. Objects autorelease into that pool and pop drains it. An object destroyed while still
 * pooled has its entries removed from every pool.
 */
#include "base/CCPoolManager.h"

#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"

namespace tarra {

namespace {
CCPoolManager* s_pPoolManager = nullptr;
}

CCPoolManager* CCPoolManager::sharedPoolManager() {
    // The manager is created by whichever call reaches it first, usually the first autorelease.
    if (!s_pPoolManager) s_pPoolManager = new CCPoolManager();
    return s_pPoolManager;
}

void CCPoolManager::purgePoolManager() { CC_SAFE_DELETE(s_pPoolManager); }

CCPoolManager::CCPoolManager() : m_pReleasePoolStack(new CCArray(1)), m_pCurReleasePool(nullptr) {}

CCPoolManager::~CCPoolManager() {
    clearAllPools();
    m_pCurReleasePool = nullptr;
    if (m_pReleasePoolStack->count() > 0) m_pReleasePoolStack->removeObjectAtIndex(0);
    CC_SAFE_DELETE(m_pReleasePoolStack);
}

void CCPoolManager::push() {
    CCAutoreleasePool* pPool = new CCAutoreleasePool();
    m_pCurReleasePool = pPool;
    m_pReleasePoolStack->addObject(pPool);
    pPool->release();
}

void CCPoolManager::pop() {
    if (!m_pCurReleasePool) return;
    const unsigned int n = m_pReleasePoolStack->count();
    // The pool is drained before it leaves the stack, so objects destroyed by the drain still find
    // it in removeObject. With three pools, the top one is drained and removed and index 1 becomes
    // current; a lone pool is only drained.
    m_pCurReleasePool->clear();
    if (n > 1) {
        m_pReleasePoolStack->removeObjectAtIndex(n - 1);
        m_pCurReleasePool = static_cast<CCAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(n - 2));
    }
}

CCAutoreleasePool* CCPoolManager::getCurrentPool() {
    if (!m_pCurReleasePool) push();
    return m_pCurReleasePool;
}

void CCPoolManager::addObject(CCObject* pObject) { getCurrentPool()->addObject(pObject); }

void CCPoolManager::removeObject(CCObject* pObject) {
    // Entries made before a push sit in a lower pool; leaving them would make its drain release a
    // destroyed object. Each pool drops at most as many entries as the object still has.
    for (unsigned int i = m_pReleasePoolStack->count(); i > 0; --i) {
        static_cast<CCAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(i - 1))->removeObject(pObject);
    }
}

void CCPoolManager::clearAllPools() {
    CCObject* pPool = nullptr;
    CCARRAY_FOREACH(m_pReleasePoolStack, pPool) { static_cast<CCAutoreleasePool*>(pPool)->clear(); }
}

}  // namespace tarra
