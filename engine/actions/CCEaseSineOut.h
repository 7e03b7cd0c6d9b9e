// Eases out along a quarter sine wave.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseSineOut : public CCEaseCurve<CCEaseSineOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
