// Eases in by a rate: passes powf(t, rate) to the inner action.
#pragma once

#include "actions/CCEaseRateAction.h"

namespace tarra {

class CCEaseIn : public CCEaseCurve<CCEaseIn, CCEaseRateAction> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
