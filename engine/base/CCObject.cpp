#include "base/CCObject.h"

#include <atomic>

#include "base/CCDataVisitor.h"
#include "base/CCPoolManager.h"
#include "director/CCScriptSupport.h"

namespace tarra {

namespace {
// Atomic because the texture loader thread constructs images; everything else here is main-thread.
std::atomic<unsigned int> s_uObjectCount{0};

unsigned int nextObjectID() { return s_uObjectCount.fetch_add(1, std::memory_order_relaxed) + 1; }
}  // namespace

CCObject::CCObject() : m_uID(nextObjectID()), m_nScriptID(0), m_uReference(1), m_uAutoReleaseCount(0) {}

CCObject::CCObject(const CCObject& other)
    : CCCopying(other), m_uID(nextObjectID()), m_nScriptID(0), m_uReference(1), m_uAutoReleaseCount(0) {}

CCObject::~CCObject() {
    // Destroyed while still pooled: take the entries out so the drain never touches freed memory.
    if (m_uAutoReleaseCount > 0) CCPoolManager::sharedPoolManager()->removeObject(this);

    CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine();
    if (engine && (m_nScriptID != 0 || engine->getScriptType() == kScriptTypeJavascript)) {
        engine->removeScriptObject(this);
    }
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

CCObject* CCObject::copy() { return copyWithZone(nullptr); }

bool CCObject::isEqual(const CCObject* pObject) { return this == pObject; }

void CCObject::acceptVisitor(CCDataVisitor& visitor) { visitor.visitObject(this); }

}  // namespace tarra
