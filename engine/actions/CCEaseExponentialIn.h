// Eases in through powers of 2; passes 0 at t = 0 and 0.999 at t = 1.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseExponentialIn : public CCEaseCurve<CCEaseExponentialIn, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
