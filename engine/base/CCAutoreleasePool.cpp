/*
 * Keeps each autoreleased object as an entry in a retaining array and counts those entries on the
 * object itself.
 */
#include "base/CCAutoreleasePool.h"

#include "base/CCArray.h"

namespace tarra {

CCAutoreleasePool::CCAutoreleasePool() : m_pManagedObjectArray(new CCArray(1)) {}

CCAutoreleasePool::~CCAutoreleasePool() { CC_SAFE_DELETE(m_pManagedObjectArray); }

void CCAutoreleasePool::addObject(CCObject* pObject) {
    m_pManagedObjectArray->addObject(pObject);
    ++pObject->m_uAutoReleaseCount;
    pObject->release();
}

void CCAutoreleasePool::removeObject(CCObject* pObject) {
    for (unsigned int i = 0; i < pObject->m_uAutoReleaseCount; ++i) {
        // Passing false drops each entry without releasing it, and the object's own count stays as
        // it was.
        m_pManagedObjectArray->removeObject(pObject, false);
    }
}

void CCAutoreleasePool::clear() {
    ccArray* entries = m_pManagedObjectArray->data;
    if (entries->count == 0) return;
    // Every entry's count goes down before any entry is released, so an object pooled twice is
    // lowered twice.
    for (unsigned int i = entries->count; i > 0; --i) --entries->slots[i - 1]->m_uAutoReleaseCount;
    m_pManagedObjectArray->removeAllObjects();
}

unsigned int CCAutoreleasePool::count() const { return m_pManagedObjectArray->count(); }

}  // namespace tarra
