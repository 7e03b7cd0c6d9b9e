// Eases in along a quarter cosine wave.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseSineIn : public CCEaseCurve<CCEaseSineIn, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
