/*
 * Builds call-backs that pass the running node and a data pointer. create initialises through
 * initWithTarget, and copies reuse the same target, selector and pointer.
 */
#include "actions/CCCallFuncND.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCCallFuncND* CCCallFuncND::create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d) {
    return ccAutoreleaseIfInitialised(new CCCallFuncND(), [&](CCCallFuncND* action) {
        return action->initWithTarget(pSelectorTarget, selector, d);
    });
}

bool CCCallFuncND::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d) {
    if (!CCCallFunc::initWithTarget(pSelectorTarget)) return false;
    m_pCallFuncND = selector;
    m_pData = d;
    return true;
}

CCObject* CCCallFuncND::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCCallFuncND, CCCallFunc>(this, zone);
    // The copy holds the same m_pData address as the original; what it points to is not
    // duplicated.
    copy->initWithTarget(m_pSelectorTarget, m_pCallFuncND, m_pData);
    return copy;
}

void CCCallFuncND::execute() {
    // With a null target or selector the action does nothing; the data pointer is passed as
    // stored, null included.
    if (m_pSelectorTarget && m_pCallFuncND) (m_pSelectorTarget->*m_pCallFuncND)(m_pTarget, m_pData);
}

}  // namespace tarra
