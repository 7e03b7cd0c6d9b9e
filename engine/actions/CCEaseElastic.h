// The elastic eases: a decaying sine wave whose period is a setting (0.3 unless given).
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

class CCEaseElasticIn : public CCEaseCurve<CCEaseElasticIn, CCEaseElastic> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

class CCEaseElasticOut : public CCEaseCurve<CCEaseElasticOut, CCEaseElastic> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

// A period of exactly 0 becomes 0.45 at the first update in mid-course, and stays so.
class CCEaseElasticInOut : public CCEaseCurve<CCEaseElasticInOut, CCEaseElastic> {
public:
    void update(float t) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
