// Blinks a node a number of times: hidden for the first half of each blink, shown for the second.
// The node's visibility at start is restored when the action stops, however it stops.
#pragma once

#include <cstdint>

#include "actions/CCActionInterval.h"

namespace tarra {

class CCBlink : public CCActionInterval {
public:
    static CCBlink* create(float duration, unsigned int uBlinks);
    bool initWithDuration(float duration, unsigned int uBlinks);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    uint32_t m_nTimes = 0;
    bool m_bOriginalState = false;
};

}  // namespace tarra
