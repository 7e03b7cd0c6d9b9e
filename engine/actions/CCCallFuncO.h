// A call-back that passes an object, which the action retains.
#pragma once

#include "actions/CCCallFunc.h"
#include "base/TypeInfo.h"

namespace tarra {

class CCCallFuncO : public CCCallFunc, public TypeInfo {
public:
    ~CCCallFuncO() override;

    static CCCallFuncO* create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);

    // The same value for every call-back class.
    long getClassTypeInfo() override;

    using CCCallFunc::initWithTarget;
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);

    CCObject* copyWithZone(CCZone* zone) override;
    // No script handler is run.
    void execute() override;

    CCObject* getObject() const { return m_pObject; }

protected:
    SEL_CallFuncO m_pCallFuncO = nullptr;
    CCObject* m_pObject = nullptr;
};

}  // namespace tarra
