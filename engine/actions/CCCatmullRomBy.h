// A CCCardinalSplineBy with the tension fixed at 0.5 (the Catmull-Rom spline).
#pragma once

#include "actions/CCCardinalSplineBy.h"

namespace tarra {

class CCCatmullRomBy : public CCCardinalSplineBy {
public:
    static CCCatmullRomBy* create(float duration, CCPointArray* points);
    bool initWithDuration(float duration, CCPointArray* points);

    CCObject* copyWithZone(CCZone* zone) override;
};

}  // namespace tarra
