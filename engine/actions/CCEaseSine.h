// The sine eases: progress along a quarter or half cosine wave.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseSineIn : public CCEaseCurve<CCEaseSineIn, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

class CCEaseSineOut : public CCEaseCurve<CCEaseSineOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

class CCEaseSineInOut : public CCEaseCurve<CCEaseSineInOut, CCActionEase> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
