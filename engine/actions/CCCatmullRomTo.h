// A CCCardinalSplineTo with the tension fixed at 0.5 (the Catmull-Rom spline).
#pragma once

#include "actions/CCCardinalSplineTo.h"

namespace tarra {

class CCCatmullRomTo : public CCCardinalSplineTo {
public:
    static CCCatmullRomTo* create(float duration, CCPointArray* points);
    bool initWithDuration(float duration, CCPointArray* points);

    CCObject* copyWithZone(CCZone* zone) override;
};

}  // namespace tarra
