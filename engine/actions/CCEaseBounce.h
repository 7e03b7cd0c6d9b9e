// Base of the bounce eases, with their curve: a piecewise parabola that rises from 0 to 1 touching
// 0.75, 0.9375 and 0.984375 on the way, like a ball bouncing to rest.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

// The base passes the progress through unchanged and provides the curve.
class CCEaseBounce : public CCEaseCurve<CCEaseBounce, CCActionEase> {
public:
    float bounceCurve(float t);
    CCActionInterval* reverse() override;
};

}  // namespace tarra
