// Eases out with a decaying sine wave of the elastic period.
#pragma once

#include "actions/CCEaseElastic.h"

namespace tarra {

class CCEaseElasticOut : public CCEaseCurve<CCEaseElasticOut, CCEaseElastic> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
