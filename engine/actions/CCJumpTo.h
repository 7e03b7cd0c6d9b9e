// Hops a node to a position; the distance is taken afresh each time the action starts.
#pragma once

#include "actions/CCJumpBy.h"

namespace tarra {

class CCJumpTo : public CCJumpBy {
public:
    static CCJumpTo* create(float duration, const CCPoint& position, float height, unsigned int jumps);
    bool initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;

protected:
    CCPoint m_endPosition;
};

}  // namespace tarra
