// Plays a finite-time action backwards: progress t is handed on as 1 - t.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

class CCReverseTime : public CCActionInterval {
public:
    ~CCReverseTime() override;

    static CCReverseTime* create(CCFiniteTimeAction* action);
    bool initWithAction(CCFiniteTimeAction* action);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    // A copy of the wrapped action; null when that is not an interval action.
    CCActionInterval* reverse() override;

protected:
    CCFiniteTimeAction* m_pOther = nullptr;
};

}  // namespace tarra
