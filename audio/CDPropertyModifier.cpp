/*
 * Drives one float property of a retained target: modify asks the interpolator for values below 1
 * and pins the end value from 1 on. The setters keep the stored values and the interpolator in
 * step.
 */
#include "CDPropertyModifier.h"

namespace tarra {

CDPropertyModifier::CDPropertyModifier(CCObject* theTarget, int interpolationType, float startVal,
                                       float endVal)
    : target(theTarget),
      interpolator(interpolationType, startVal, endVal),
      startValue_(startVal),
      endValue_(endVal) {
    // Balanced by the release in the destructor, so the target outlives every modify call.
    CC_SAFE_RETAIN(target);
}

CDPropertyModifier::~CDPropertyModifier() { CC_SAFE_RELEASE(target); }

void CDPropertyModifier::modify(float t) {
    if (static_cast<double>(t) < 1.0) {
        _setTargetProperty(interpolator.interpolate(t));
        return;
    }
    // The end value is written exactly rather than interpolated, so a fade lands on its target
    // even when t overshoots, e.g. 1.03.
    _setTargetProperty(endValue_);
    if (stopTargetWhenComplete_) _stopTarget();
}

void CDPropertyModifier::setStartValue(float value) {
    startValue_ = value;
    interpolator.setStart(value);
}

void CDPropertyModifier::setEndValue(float value) {
    endValue_ = value;
    interpolator.setEnd(value);
}

}  // namespace tarra
