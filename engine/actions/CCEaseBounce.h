// The bounce eases: a piecewise parabola that rises from 0 to 1 touching 0.75, 0.9375 and 0.984375
// on the way, like a ball bouncing to rest.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

// The base passes the progress through unchanged and provides the curve.
class CCEaseBounce : public CCEaseCurve<CCEaseBounce, CCActionEase> {
public:
    float bounceCurve(float t);
    CCActionInterval* reverse() override;
};

class CCEaseBounceIn : public CCEaseCurve<CCEaseBounceIn, CCEaseBounce> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

class CCEaseBounceOut : public CCEaseCurve<CCEaseBounceOut, CCEaseBounce> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

class CCEaseBounceInOut : public CCEaseCurve<CCEaseBounceInOut, CCEaseBounce> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
