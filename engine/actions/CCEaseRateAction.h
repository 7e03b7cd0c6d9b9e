// The eases shaped by a rate: the power of the progress (in, out) or of each half (in-out).
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

class CCEaseRateAction : public CCEaseCurve<CCEaseRateAction, CCActionEase> {
public:
    bool initWithAction(CCActionInterval* action, float rate);
    // The inner action's reverse at 1 / rate.
    CCActionInterval* reverse() override;

    float getRate() const { return m_fRate; }
    void setRate(float rate) { m_fRate = rate; }

protected:
    template <typename, typename>
    friend class CCEaseCurve;
    static bool initLike(CCEaseRateAction* copy, const CCEaseRateAction& original, CCActionInterval* inner) {
        return copy->initWithAction(inner, original.m_fRate);
    }

    float m_fRate = 0.0f;
};

// powf(t, rate).
class CCEaseIn : public CCEaseCurve<CCEaseIn, CCEaseRateAction> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

// powf(t, 1 / rate).
class CCEaseOut : public CCEaseCurve<CCEaseOut, CCEaseRateAction> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

// Eases in over the first half and out over the second; passes 0.5 at the midpoint.
class CCEaseInOut : public CCEaseCurve<CCEaseInOut, CCEaseRateAction> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
