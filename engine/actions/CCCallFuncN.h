// A call-back that passes the node the action runs on.
#pragma once

#include "actions/CCCallFunc.h"
#include "base/TypeInfo.h"

namespace tarra {

class CCCallFuncN : public CCCallFunc, public TypeInfo {
public:
    static CCCallFuncN* create(CCObject* pSelectorTarget, SEL_CallFuncN selector);
    // An action that only runs the script handler, with the node.
    static CCCallFuncN* create(int nHandler);

    // The same value for every call-back class.
    long getClassTypeInfo() override;

    using CCCallFunc::initWithTarget;
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector);

    CCObject* copyWithZone(CCZone* zone) override;
    void execute() override;

protected:
    SEL_CallFuncN m_pCallFuncN = nullptr;
};

}  // namespace tarra
