// Drives one float property of a target along an interpolator, for fades, pans and pitch bends
// that the caller advances with modify. The kinds override the target hooks; the base changes
// nothing.
#pragma once

#include "CDFloatInterpolator.h"
#include "base/CCObject.h"

namespace tarra {

class CDPropertyModifier : public CCObject {
public:
    // The target is retained for the modifier's life; it may be null.
    CDPropertyModifier(CCObject* target, int interpolationType, float startVal, float endVal);
    ~CDPropertyModifier() override;
    CDPropertyModifier(const CDPropertyModifier&) = delete;
    CDPropertyModifier& operator=(const CDPropertyModifier&) = delete;

    // Below 1: the interpolated value; from 1 on: the end value, then the target is stopped when
    // asked.
    void modify(float t);

    float startValue() const { return startValue_; }
    void setStartValue(float value);
    float endValue() const { return endValue_; }
    void setEndValue(float value);
    int interpolationType() const { return interpolator.interpolationType(); }
    void setInterpolationType(int type) { interpolator.setInterpolationType(type); }
    bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
    void setStopTargetWhenComplete(bool value) { stopTargetWhenComplete_ = value; }

protected:
    virtual void _setTargetProperty(float value) { (void)value; }
    virtual float _getTargetProperty() { return 0.0f; }
    virtual void _stopTarget() {}

    CCObject* target;

private:
    CDFloatInterpolator interpolator;
    float startValue_;
    float endValue_;
    bool stopTargetWhenComplete_ = false;
};

}  // namespace tarra
