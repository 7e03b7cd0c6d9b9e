// Moves a node to a position; the distance is taken afresh each time the action starts.
#pragma once

#include "actions/CCMoveBy.h"

namespace tarra {

class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;

protected:
    CCPoint m_endPosition;
};

}  // namespace tarra
