// Maps a time 0..1 to a value from start to end along a linear, S-shaped or exponential curve.
#pragma once

namespace tarra {

enum tCDInterpolationType { kIT_Linear = 0, kIT_SCurve = 1, kIT_Exponential = 2 };

class CDFloatInterpolator {
public:
    CDFloatInterpolator(int type, float startVal, float endVal);

    // end from t = 1 on (and for a NaN); an unknown type gives 0 below 1.
    float interpolate(float t) const;

    float start() const { return start_; }
    void setStart(float value) { start_ = value; }
    float end() const { return end_; }
    void setEnd(float value) { end_ = value; }
    int interpolationType() const { return interpolationType_; }
    void setInterpolationType(int type) { interpolationType_ = type; }

private:
    float start_;
    float end_;
    float lastValue = 0.0f;
    int interpolationType_;
};

}  // namespace tarra
