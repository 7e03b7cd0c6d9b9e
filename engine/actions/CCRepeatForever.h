// Runs an interval action again and again until it is removed, carrying the time beyond the end
// of each cycle into the next.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever() override;

    static CCRepeatForever* create(CCActionInterval* action);
    bool initWithAction(CCActionInterval* action);

    CCObject* copyWithZone(CCZone* zone) override;
    // Stopping it leaves the inner action as it is.
    void start(CCNode* target) override;
    void step(float dt) override;
    bool isDone() override;
    // Null when the inner action has no reverse.
    CCActionInterval* reverse() override;

protected:
    CCActionInterval* m_pInnerAction = nullptr;
};

}  // namespace tarra
