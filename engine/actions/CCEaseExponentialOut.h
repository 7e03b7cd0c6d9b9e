// Eases out through powers of 2; passes exactly 1 at t = 1.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseExponentialOut : public CCEaseCurve<CCEaseExponentialOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
