#include "director/CCScriptSupport.h"

namespace tarra {

namespace {
CCScriptEngineManager* s_pSharedScriptEngineManager = nullptr;
}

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
    if (!s_pSharedScriptEngineManager) s_pSharedScriptEngineManager = new CCScriptEngineManager();
    return s_pSharedScriptEngineManager;
}

void CCScriptEngineManager::purgeSharedManager() {
    if (s_pSharedScriptEngineManager) {
        delete s_pSharedScriptEngineManager;
        s_pSharedScriptEngineManager = nullptr;
    }
}

bool ccScriptEngineHandleAssert(const char* msg) {
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    return engine && engine->handleAssert(msg);
}

}  // namespace tarra
