// Bounces before taking off: the bounce curve run backwards.
#pragma once

#include "actions/CCEaseBounce.h"

namespace tarra {

class CCEaseBounceIn : public CCEaseCurve<CCEaseBounceIn, CCEaseBounce> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
