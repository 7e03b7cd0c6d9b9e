// Base of the eases shaped by a rate (CCEaseIn, CCEaseOut, CCEaseInOut); on its own it passes the
// progress through unchanged.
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

}  // namespace tarra
