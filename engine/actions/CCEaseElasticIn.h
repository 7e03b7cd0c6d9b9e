// Eases in with a growing sine wave of the elastic period.
#pragma once

#include "actions/CCEaseElastic.h"

namespace tarra {

class CCEaseElasticIn : public CCEaseCurve<CCEaseElasticIn, CCEaseElastic> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
