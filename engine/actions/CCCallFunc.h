// Calls back into user code when performed: a member function of a selector target, and/or a
// script handler of the installed script engine. Its subclasses pass the node the action runs
// on, a data pointer or an object.
#pragma once

#include "actions/CCActionInstant.h"
#include "director/CCNotificationObserver.h"

namespace tarra {

class CCNode;

typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
#define callfunc_selector(_SELECTOR) static_cast<::tarra::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<::tarra::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<::tarra::SEL_CallFuncND>(&_SELECTOR)

class CCCallFunc : public CCActionInstant {
public:
    ~CCCallFunc() override;

    static CCCallFunc* create(CCObject* pSelectorTarget, SEL_CallFunc selector);
    // An action that only runs the script handler.
    static CCCallFunc* create(int nHandler);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;

    // Retains the new selector target and releases the previous one.
    virtual bool initWithTarget(CCObject* pSelectorTarget);
    virtual void execute();

    CCObject* getTargetCallback() const { return m_pSelectorTarget; }
    int getScriptHandler() const { return m_nScriptHandler; }

protected:
    // Runs the script engine's call-function event when a handler is set and an engine is
    // installed; without an engine a handler does nothing.
    void executeScript(CCObject* node);
    // The type hash the call-back classes share: that of CCCallFunc.
    static long callFuncTypeInfo();

    CCObject* m_pSelectorTarget = nullptr;
    int m_nScriptHandler = 0;
    // Unset when null; each subclass keeps a selector of its own shape beside it.
    SEL_CallFunc m_pCallFunc = nullptr;
};

}  // namespace tarra
