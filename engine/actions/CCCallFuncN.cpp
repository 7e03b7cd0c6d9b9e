/*
 * Builds call-backs that pass the node the action runs on. create either initialises a selector
 * target and selector, or sets only a script handler. Copies re-run initWithTarget with the same
 * target and selector. execute calls the selector with m_pTarget, then hands the same node to the
 * script handler.
 */
#include "actions/CCCallFuncN.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCCallFuncN* CCCallFuncN::create(CCObject* pSelectorTarget, SEL_CallFuncN selector) {
    return ccAutoreleaseIfInitialised(
        new CCCallFuncN(), [&](CCCallFuncN* action) { return action->initWithTarget(pSelectorTarget, selector); });
}

// This form skips initWithTarget, so no selector target is set and m_pCallFuncN stays null;
// execute then only reaches executeScript.
CCCallFuncN* CCCallFuncN::create(int nHandler) {
    auto* action = new CCCallFuncN();
    action->m_nScriptHandler = nHandler;
    action->autorelease();
    return action;
}

long CCCallFuncN::getClassTypeInfo() { return callFuncTypeInfo(); }

bool CCCallFuncN::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector) {
    if (!CCCallFunc::initWithTarget(pSelectorTarget)) return false;
    m_pCallFuncN = selector;
    return true;
}

CCObject* CCCallFuncN::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCCallFuncN, CCCallFunc>(this, zone);
    copy->initWithTarget(m_pSelectorTarget, m_pCallFuncN);
    return copy;
}

void CCCallFuncN::execute() {
    if (m_pSelectorTarget && m_pCallFuncN) (m_pSelectorTarget->*m_pCallFuncN)(m_pTarget);
    executeScript(m_pTarget);
}

}  // namespace tarra
