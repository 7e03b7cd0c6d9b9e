// Eases out by a rate: passes powf(t, 1 / rate) to the inner action.
#pragma once

#include "actions/CCEaseRateAction.h"

namespace tarra {

class CCEaseOut : public CCEaseCurve<CCEaseOut, CCEaseRateAction> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
