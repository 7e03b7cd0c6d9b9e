// A cardinal spline through points relative to where the node stood when the action started.
#pragma once

#include "actions/CCCardinalSplineTo.h"

namespace tarra {

class CCCardinalSplineBy : public CCCardinalSplineTo {
public:
    static CCCardinalSplineBy* create(float duration, CCPointArray* points, float tension);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    // Retraces the relative path back to its start when run where this action ended.
    CCActionInterval* reverse() override;
    void updatePosition(const CCPoint& newPos) override;

protected:
    CCPoint m_startPosition;
};

}  // namespace tarra
