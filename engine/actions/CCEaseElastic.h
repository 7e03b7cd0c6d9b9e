// Base of the elastic eases (a sine wave whose period is a setting, 0.3 unless given).
#pragma once

#include "actions/CCActionEase.h"

namespace tarra {

constexpr float kCCEaseElasticDefaultPeriod = 0.3f;

// The base passes the progress through unchanged and has no reverse.
class CCEaseElastic : public CCEaseCurve<CCEaseElastic, CCActionEase> {
public:
    bool initWithAction(CCActionInterval* action, float period = kCCEaseElasticDefaultPeriod);
    CCActionInterval* reverse() override;

    float getPeriod() const { return m_fPeriod; }
    void setPeriod(float period) { m_fPeriod = period; }

protected:
    template <typename, typename>
    friend class CCEaseCurve;
    static bool initLike(CCEaseElastic* copy, const CCEaseElastic& original, CCActionInterval* inner) {
        return copy->initWithAction(inner, original.m_fPeriod);
    }

    float m_fPeriod = kCCEaseElasticDefaultPeriod;
};

}  // namespace tarra
