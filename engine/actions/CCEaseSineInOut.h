// Eases in and out along half a cosine wave.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseSineInOut : public CCEaseCurve<CCEaseSineInOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
