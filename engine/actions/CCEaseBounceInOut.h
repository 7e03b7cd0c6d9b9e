// Bounces off at the start and to rest at the end, each over half the duration.
#pragma once

#include "actions/CCEaseBounce.h"

namespace tarra {

class CCEaseBounceInOut : public CCEaseCurve<CCEaseBounceInOut, CCEaseBounce> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
