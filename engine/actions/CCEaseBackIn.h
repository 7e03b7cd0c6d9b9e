// Backs off before starting: the progress dips below 0 first.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseBackIn : public CCEaseCurve<CCEaseBackIn, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
