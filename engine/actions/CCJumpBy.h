// Moves a node by a distance in a number of parabolic hops. Stackable like CCMoveBy.
#pragma once

#include <cstdint>

#include "actions/CCActionInterval.h"
#include "base/CCGeometry.h"

namespace tarra {

class CCJumpBy : public CCActionInterval {
public:
    static CCJumpBy* create(float duration, const CCPoint& position, float height, unsigned int jumps);
    bool initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    CCPoint m_startPosition;
    CCPoint m_delta;
    float m_height = 0.0f;
    uint32_t m_nJumps = 0;
    CCPoint m_previousPos;
};

}  // namespace tarra
