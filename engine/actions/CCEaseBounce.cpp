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

}  // namespace tarra
