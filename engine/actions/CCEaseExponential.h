// The exponential eases: progress through powers of 2.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

// Passes 0 at t = 0 and 0.999 at t = 1.
class CCEaseExponentialIn : public CCEaseCurve<CCEaseExponentialIn, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

// Passes exactly 1 at t = 1.
class CCEaseExponentialOut : public CCEaseCurve<CCEaseExponentialOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

// No special end points: 2^-11 at t = 0 and 1 - 2^-11 at t = 1.
class CCEaseExponentialInOut : public CCEaseCurve<CCEaseExponentialInOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
