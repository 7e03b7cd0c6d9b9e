// The dispatcher's record of one registered touch delegate: its priority and, for targeted
// delegates, the swallow flag and the touches the delegate has claimed.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCTouchDelegate;
class CCSet;

// Holds one retained delegate and its priority, which the dispatcher sorts and matches by.
class CCTouchHandler : public CCObject {
public:
    ~CCTouchHandler() override;

    static CCTouchHandler* create(CCTouchDelegate* delegate, int priority);
    virtual bool initWithDelegate(CCTouchDelegate* delegate, int priority);

    CCTouchDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(CCTouchDelegate* delegate);
    int getPriority() const { return m_nPriority; }
    // This only stores the value. CCTouchDispatcher::setPriority re-sorts the arrays after calling
    // it; calling it directly leaves the dispatcher's order as it was.
    void setPriority(int priority) { m_nPriority = priority; }
    int getEnabledSelectors() const { return m_nEnabledSelectors; }
    void setEnabledSelectors(int value) { m_nEnabledSelectors = value; }

protected:
    CCTouchDelegate* m_pDelegate = nullptr;
    int m_nPriority = 0;
    int m_nEnabledSelectors = 0;
};

class CCStandardTouchHandler : public CCTouchHandler {
public:
    static CCStandardTouchHandler* create(CCTouchDelegate* delegate, int priority);
    bool initWithDelegate(CCTouchDelegate* delegate, int priority) override;
};

class CCTargetedTouchHandler : public CCTouchHandler {
public:
    ~CCTargetedTouchHandler() override;

    static CCTargetedTouchHandler* create(CCTouchDelegate* delegate, int priority, bool swallow);
    // The two-argument base init is made private below, so init calls made through this class pick
    // this overload, which also creates the claimed set.
    bool initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallow);

    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool swallows) { m_bSwallowsTouches = swallows; }
    CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    using CCTouchHandler::initWithDelegate;

    // When true, a touch this handler holds is not offered to later targeted handlers or to
    // standard ones.
    bool m_bSwallowsTouches = false;
    // Touches whose began phase this handler accepted, until they end or are cancelled.
    CCSet* m_pClaimedTouches = nullptr;
};

}  // namespace tarra
