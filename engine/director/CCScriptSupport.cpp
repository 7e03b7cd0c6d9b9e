#include "director/CCScriptSupport.h"

#include <atomic>

namespace tarra {

namespace {
// Set and cleared on the main thread only; atomic because destructors on a loader thread read it.
std::atomic<CCScriptEngineManager*> s_pSharedScriptEngineManager{nullptr};
}  // namespace

CCScriptEngineManager::~CCScriptEngineManager() { removeScriptEngine(); }

void CCScriptEngineManager::setScriptEngine(CCScriptEngineProtocol* pScriptEngine) {
    removeScriptEngine();
    m_pScriptEngine = pScriptEngine;
}

void CCScriptEngineManager::removeScriptEngine() {
    if (m_pScriptEngine) {
        delete m_pScriptEngine;
        m_pScriptEngine = nullptr;
    }
}

CCScriptEngineManager* CCScriptEngineManager::sharedManager() {
    CCScriptEngineManager* manager = s_pSharedScriptEngineManager.load(std::memory_order_acquire);
    if (!manager) {
        manager = new CCScriptEngineManager();
        s_pSharedScriptEngineManager.store(manager, std::memory_order_release);
    }
    return manager;
}

void CCScriptEngineManager::purgeSharedManager() {
    delete s_pSharedScriptEngineManager.exchange(nullptr, std::memory_order_acq_rel);
}

CCScriptEngineProtocol* CCScriptEngineManager::installedEngine() {
    CCScriptEngineManager* manager = s_pSharedScriptEngineManager.load(std::memory_order_acquire);
    return manager ? manager->m_pScriptEngine : nullptr;
}

bool ccScriptEngineHandleAssert(const char* msg) {
    CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine();
    return engine && engine->handleAssert(msg);
}

}  // namespace tarra
