// Runs an action a number of times in a row.
#pragma once

#include <cstdint>

#include "actions/CCActionInterval.h"

namespace tarra {

class CCRepeat : public CCActionInterval {
public:
    ~CCRepeat() override;

    // An instant action is performed exactly `times` times; a count of 0 performs nothing.
    static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* action, unsigned int times);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() override;
    // Null when the inner action has no reverse.
    CCActionInterval* reverse() override;

protected:
    uint32_t m_uTimes = 0;
    uint32_t m_uTotal = 0;
    float m_fNextDt = 0.0f;
    bool m_bActionInstant = false;
    CCFiniteTimeAction* m_pInnerAction = nullptr;
};

}  // namespace tarra
