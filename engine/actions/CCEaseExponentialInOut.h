// Eases in and out through powers of 2, with no special end points: 2^-11 at t = 0 and
// 1 - 2^-11 at t = 1.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseExponentialInOut : public CCEaseCurve<CCEaseExponentialInOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
