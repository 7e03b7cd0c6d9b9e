/*
 * t at or above 1, or NaN, gives end; otherwise a curve fraction u is blended as start plus (end
 * minus start) times u. t is not clamped below, so a negative linear t extrapolates past start.
 */
#include "CDFloatInterpolator.h"

#include <cmath>

namespace tarra {

CDFloatInterpolator::CDFloatInterpolator(int type, float startVal, float endVal)
    : start_(startVal), end_(endVal), interpolationType_(type) {
    (void)lastValue;
}

float CDFloatInterpolator::interpolate(float t) const {
    if (!(t < 1.0f)) return end_;
    float u;
    switch (interpolationType_) {
        case kIT_Linear:
            u = t;
            break;
        case kIT_SCurve:
            // 3t² minus 2t³: t = 0.5 gives 0.5, with a flat slope at both ends.
            u = static_cast<float>(static_cast<double>(t * t) * (3.0 - 2.0 * t));
            break;
        case kIT_Exponential:
            // Rising ranges ease in and falling ones ease out; a rising t = 0.5 gives u = 2^-5
            // minus 0.001 = 0.03025.
            if (end_ > start_) {
                u = t == 0.0f ? 0.0f : powf(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
            } else {
                u = 1.0f - powf(2.0f, -10.0f * t);
            }
            break;
        default:
            return 0.0f;
    }
    return start_ + (end_ - start_) * u;
}

}  // namespace tarra
