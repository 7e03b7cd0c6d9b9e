/*
 * An instant action that, when performed, calls a member function on a retained target, a script
 * handler through the installed script engine, or both. The handler id belongs to the action: the
 * destructor removes it, and each copy gets a reallocated one.
 */
#include "actions/CCCallFunc.h"

#include <typeinfo>

#include "base/TypeInfo.h"
#include "director/CCScriptSupport.h"
#include "scene/ccCreate.h"

namespace tarra {

CCCallFunc::~CCCallFunc() {
    if (m_nScriptHandler != 0) {
        // If no engine is installed, the handler is not removed.
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine()) {
            engine->removeScriptHandler(m_nScriptHandler);
        }
    }
    CC_SAFE_RELEASE(m_pSelectorTarget);
}

CCCallFunc* CCCallFunc::create(CCObject* pSelectorTarget, SEL_CallFunc selector) {
    return ccAutoreleaseIfInitialised(new CCCallFunc(), [&](CCCallFunc* action) {
        if (!action->initWithTarget(pSelectorTarget)) return false;
        action->m_pCallFunc = selector;
        return true;
    });
}

// Script-only form: it has no selector target or selector, so execute runs only the script
// handler.
CCCallFunc* CCCallFunc::create(int nHandler) {
    auto* action = new CCCallFunc();
    action->m_nScriptHandler = nHandler;
    action->autorelease();
    return action;
}

bool CCCallFunc::initWithTarget(CCObject* pSelectorTarget) {
    // The new target is retained before the old one is released, so passing the current target
    // again keeps it alive.
    CC_SAFE_RETAIN(pSelectorTarget);
    CC_SAFE_RELEASE(m_pSelectorTarget);
    m_pSelectorTarget = pSelectorTarget;
    return true;
}

CCObject* CCCallFunc::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCCallFunc, CCActionInstant>(this, zone);
    copy->initWithTarget(m_pSelectorTarget);
    copy->m_pCallFunc = m_pCallFunc;
    // Only positive handler ids are reallocated; without an engine the copy's handler is 0.
    if (m_nScriptHandler > 0) {
        // Each action owns its handler, so the copy needs one of its own.
        CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine();
        copy->m_nScriptHandler = engine ? engine->reallocateScriptHandler(m_nScriptHandler) : 0;
    }
    return copy;
}

void CCCallFunc::update(float t) { execute(); }

void CCCallFunc::execute() {
    // Both paths can run: the selector first, then the script handler if there is one.
    if (m_pSelectorTarget && m_pCallFunc) (m_pSelectorTarget->*m_pCallFunc)();
    executeScript(nullptr);
}

void CCCallFunc::executeScript(CCObject* node) {
    if (m_nScriptHandler == 0) return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::installedEngine()) {
        engine->executeCallFuncActionEvent(this, node);
    }
}

long CCCallFunc::callFuncTypeInfo() {
    // Hashed once from the type name; later calls return the same value.
    static const long id = ccHashTypeName(typeid(CCCallFunc).name());
    return id;
}

}  // namespace tarra
