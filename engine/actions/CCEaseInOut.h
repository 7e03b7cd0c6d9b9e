// Eases in over the first half and out over the second by a rate; passes 0.5 at the midpoint.
#pragma once

#include "actions/CCEaseRateAction.h"

namespace tarra {

class CCEaseInOut : public CCEaseCurve<CCEaseInOut, CCEaseRateAction> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
