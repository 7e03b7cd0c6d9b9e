// Process-wide publish/subscribe point: posting a name synchronously calls every observer
// registered under it (filtered by sender), walking a snapshot so callbacks may add or remove
// observers.
#pragma once

#include "base/CCObject.h"
#include "director/CCNotificationObserver.h"

namespace tarra {

class CCArray;

class CCNotificationCenter : public CCObject {
public:
    CCNotificationCenter();
    ~CCNotificationCenter() override;

    static CCNotificationCenter* sharedNotificationCenter();
    static void purgeNotificationCenter();

    void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    void removeObserver(CCObject* target, const char* name);
    // Removes every observer of the target; returns how many there were.
    int removeAllObservers(CCObject* target);

    void registerScriptObserver(CCObject* target, int handler, const char* name);
    void unregisterScriptObserver(CCObject* target, const char* name);

    void postNotification(const char* name);
    void postNotification(const char* name, CCObject* object);

    // Handler of the first observer of the name; -1 for a null or empty name or when none.
    int getObserverHandlerByName(const char* name);

private:
    bool observerExisted(CCObject* target, const char* name);

    CCArray* m_observers = nullptr;
};

}  // namespace tarra
