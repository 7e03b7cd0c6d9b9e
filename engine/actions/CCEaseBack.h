// The back eases: overshoot backwards before starting (in), past the end before settling (out), or
// both (in-out).
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseBackIn : public CCEaseCurve<CCEaseBackIn, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

class CCEaseBackOut : public CCEaseCurve<CCEaseBackOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

class CCEaseBackInOut : public CCEaseCurve<CCEaseBackInOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
