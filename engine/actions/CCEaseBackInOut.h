// Backs off before starting and overshoots the end before settling.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseBackInOut : public CCEaseCurve<CCEaseBackInOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
