// An easing curve of a timeline frame: fourteen curve types over a progress in [0, 1].
#pragma once

#include "base/CCObject.h"

namespace tarra::extension {

enum FrameEasingType {
    FRAME_EASING_INSTANT = 0,
    FRAME_EASING_LINEAR,
    FRAME_EASING_RATE_IN,
    FRAME_EASING_RATE_OUT,
    FRAME_EASING_RATE_IN_OUT,
    FRAME_EASING_ELASTIC_IN,
    FRAME_EASING_ELASTIC_OUT,
    FRAME_EASING_ELASTIC_IN_OUT,
    FRAME_EASING_BOUNCE_IN,
    FRAME_EASING_BOUNCE_OUT,
    FRAME_EASING_BOUNCE_IN_OUT,
    FRAME_EASING_BACK_IN,
    FRAME_EASING_BACK_OUT,
    FRAME_EASING_BACK_IN_OUT
};

class ActionFrameEasing : public CCObject {
public:
    ActionFrameEasing() = default;

    // The curve and its parameter (rate for the rate curves, period for the elastic ones).
    void setEasingType(int type) { m_type = type; }
    int getEasingType() const { return m_type; }
    void setEasingValue(float value) { m_value = value; }
    float getEasingValue() const { return m_value; }

    float easeValue(float t) const;
    float bounceTime(float t) const;

private:
    int m_type = 0;
    float m_value = 0.0f;
};

}  // namespace tarra::extension
