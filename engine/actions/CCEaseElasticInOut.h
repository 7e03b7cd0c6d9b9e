// Eases in and out with a sine wave of the elastic period. A period of exactly 0 becomes
// 0.45 at the first update in mid-course, and stays so.
#pragma once

#include "actions/CCEaseElastic.h"

namespace tarra {

class CCEaseElasticInOut : public CCEaseCurve<CCEaseElasticInOut, CCEaseElastic> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
