/*
 * Builds call-backs that pass a retained object. initWithTarget sets the selector target through
 * the base and swaps in the object with ccReplaceRetained. Copies reuse target, selector and
 * object, and the destructor releases the object.
 */
#include "actions/CCCallFuncO.h"

#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

// Balances the reference taken by ccReplaceRetained in initWithTarget; a null object is skipped by
// the macro.
CCCallFuncO::~CCCallFuncO() { CC_SAFE_RELEASE(m_pObject); }

CCCallFuncO* CCCallFuncO::create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject) {
    return ccAutoreleaseIfInitialised(new CCCallFuncO(), [&](CCCallFuncO* action) {
        return action->initWithTarget(pSelectorTarget, selector, pObject);
    });
}

long CCCallFuncO::getClassTypeInfo() { return callFuncTypeInfo(); }

bool CCCallFuncO::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject) {
    if (!CCCallFunc::initWithTarget(pSelectorTarget)) return false;
    m_pCallFuncO = selector;
    ccReplaceRetained(m_pObject, pObject);
    return true;
}

CCObject* CCCallFuncO::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCCallFuncO, CCCallFunc>(this, zone);
    // The copy takes its own reference on the same object, so original and copy each release it
    // once.
    copy->initWithTarget(m_pSelectorTarget, m_pCallFuncO, m_pObject);
    return copy;
}

void CCCallFuncO::execute() {
    if (m_pSelectorTarget && m_pCallFuncO) (m_pSelectorTarget->*m_pCallFuncO)(m_pObject);
}

}  // namespace tarra
