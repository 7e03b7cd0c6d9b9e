// One registration with the notification centre: a target's selector (or a script handler) under
// a notification name, optionally filtered by a sender object. Target and sender are not retained.
#pragma once

#include <string>

#include "base/CCObject.h"

namespace tarra {

// A member function of the target taking one object (the notification's sender).
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
#define callfuncO_selector(_SELECTOR) static_cast<::tarra::SEL_CallFuncO>(&_SELECTOR)

class CCNotificationObserver : public CCObject {
public:
    CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);

    // Calls the selector with the given object, or with the observer's own object when null.
    void performSelector(CCObject* obj);

    virtual CCObject* getTarget() const { return m_target; }
    virtual SEL_CallFuncO getSelector() const { return m_selector; }
    virtual const char* getName() const { return m_name.c_str(); }
    virtual CCObject* getObject() const { return m_object; }
    virtual int getHandler() const { return m_nHandler; }
    virtual void setHandler(int handler) { m_nHandler = handler; }

private:
    CCObject* m_target;
    SEL_CallFuncO m_selector;
    std::string m_name;
    CCObject* m_object;
    int m_nHandler = 0;
};

}  // namespace tarra
