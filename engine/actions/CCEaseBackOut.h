// Overshoots the end before settling: the progress rises above 1 first.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseBackOut : public CCEaseCurve<CCEaseBackOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
