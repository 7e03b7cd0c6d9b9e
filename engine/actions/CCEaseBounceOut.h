// Bounces to rest at the end along the bounce curve.
#pragma once

#include "actions/CCEaseBounce.h"

namespace tarra {

class CCEaseBounceOut : public CCEaseCurve<CCEaseBounceOut, CCEaseBounce> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
