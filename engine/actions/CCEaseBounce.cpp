#include "actions/CCEaseBounce.h"

namespace tarra {

float CCEaseBounce::bounceCurve(float t) {
    // The thresholds are compared in double precision, the parabolas computed in single.
    const double at = t;
    if (at < 1 / 2.75) return 7.5625f * t * t;
    if (at < 2 / 2.75) {
        t -= float(1.5 / 2.75);
        return 7.5625f * t * t + 0.75f;
    }
    if (at < 2.5 / 2.75) {
        t -= float(2.25 / 2.75);
        return 7.5625f * t * t + 0.9375f;
    }
    t -= float(2.625 / 2.75);
    return 7.5625f * t * t + 0.984375f;
}

CCActionInterval* CCEaseBounce::reverse() { return create(m_pInner->reverse()); }

void CCEaseBounceIn::update(float t) { m_pInner->update(1 - bounceCurve(1 - t)); }

CCActionInterval* CCEaseBounceIn::reverse() { return CCEaseBounceOut::create(m_pInner->reverse()); }

void CCEaseBounceOut::update(float t) { m_pInner->update(bounceCurve(t)); }

CCActionInterval* CCEaseBounceOut::reverse() { return CCEaseBounceIn::create(m_pInner->reverse()); }

void CCEaseBounceInOut::update(float t) {
    if (t < 0.5f) {
        m_pInner->update((1 - bounceCurve(1 - t * 2)) * 0.5f);
    } else {
        m_pInner->update(bounceCurve(t * 2 - 1) * 0.5f + 0.5f);
    }
}

CCActionInterval* CCEaseBounceInOut::reverse() { return create(m_pInner->reverse()); }

}  // namespace tarra
