// A call-back that passes the node the action runs on and a data pointer it does not own.
#pragma once

#include "actions/CCCallFuncN.h"

namespace tarra {

class CCCallFuncND : public CCCallFuncN {
public:
    static CCCallFuncND* create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);

    using CCCallFuncN::initWithTarget;
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);

    CCObject* copyWithZone(CCZone* zone) override;
    // No script handler is run.
    void execute() override;

protected:
    SEL_CallFuncND m_pCallFuncND = nullptr;
    void* m_pData = nullptr;
};

}  // namespace tarra
