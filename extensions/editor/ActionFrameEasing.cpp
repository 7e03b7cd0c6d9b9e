/*
 * Maps a linear progress t in [0, 1] to eased progress for the chosen curve type, with m_value as
 * the curve's parameter. easeValue dispatches on the type, and the three bounce curves share
 * bounceTime, either mirrored or halved. An unknown type yields 0 for every t, which holds a tween
 * at its start.
 */
#include "editor/ActionFrameEasing.h"

#include <cmath>

namespace tarra::extension {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 1.70158f * 1.525f;
}  // namespace

float ActionFrameEasing::bounceTime(float t) const {
    const double td = t;
    if (td < 1 / 2.75) return 7.5625f * t * t;
    if (td < 2 / 2.75) {
        const float u = t - 1.5f / 2.75f;
        return 7.5625f * u * u + 0.75f;
    }
    if (td < 2.5 / 2.75) {
        const float u = t - 2.25f / 2.75f;
        return 7.5625f * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return 7.5625f * u * u + 0.984375f;
}

float ActionFrameEasing::easeValue(float t) const {
    const float v = m_value;
    switch (m_type) {
        case FRAME_EASING_INSTANT:
            // Jumps to the end value only at t = 1; every earlier progress reports 0.
            return t < 1.0f ? 0.0f : 1.0f;
        case FRAME_EASING_LINEAR:
            return t;
        case FRAME_EASING_RATE_IN:
            return std::pow(t, v);
        case FRAME_EASING_RATE_OUT:
            return std::pow(t, 1.0f / v);
        // Both halves meet at t = 0.5 with value 0.5. For v = 2 and t = 0.25, u = 0.5 and the
        // result is 0.5 · 0.25 = 0.125.
        case FRAME_EASING_RATE_IN_OUT: {
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * std::pow(u, v);
            return 1.0f - 0.5f * std::pow(2.0f - u, v);
        }
        case FRAME_EASING_ELASTIC_IN: {
            if (t == 0.0f || t == 1.0f) return t;
            const float s = v / 4.0f;
            const float u = t - 1.0f;
            return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kPi * 2.0f / v);
        }
        case FRAME_EASING_ELASTIC_OUT: {
            if (t == 0.0f || t == 1.0f) return t;
            const float s = v / 4.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kPi * 2.0f / v) + 1.0f;
        }
        case FRAME_EASING_ELASTIC_IN_OUT: {
            if (t == 0.0f || t == 1.0f) return t;
            // A zero period falls back to 0.45 in this curve only; the in and out elastic cases
            // use m_value as it is.
            const float p = v != 0.0f ? v : 0.3f * 1.5f;
            const float s = p / 4.0f;
            const float u = 2.0f * t - 1.0f;
            if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kPi * 2.0f / p);
            return std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kPi * 2.0f / p) * 0.5f + 1.0f;
        }
        case FRAME_EASING_BOUNCE_IN:
            // Bounce-in is bounce-out run backwards and flipped, so the bounces come at the start
            // instead of the end.
            return 1.0f - bounceTime(1.0f - t);
        case FRAME_EASING_BOUNCE_OUT:
            return bounceTime(t);
        case FRAME_EASING_BOUNCE_IN_OUT:
            if (static_cast<double>(t) < 0.5) return 0.5f * (1.0f - bounceTime(1.0f - 2.0f * t));
            return 0.5f * bounceTime(2.0f * t - 1.0f) + 0.5f;
        case FRAME_EASING_BACK_IN:
            // Dips below 0 before rising. At t = 0.5 it gives 0.25 · (2.70158 · 0.5 - 1.70158) ≈
            // -0.0877, which briefly pulls the value away from the target.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case FRAME_EASING_BACK_OUT: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case FRAME_EASING_BACK_IN_OUT: {
            const float u = 2.0f * t;
            // Uses the larger overshoot constant, and each half is scaled into [0, 0.5] or [0.5,
            // 1] so the halves join at 0.5.
            if (u < 1.0f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            const float w = u - 2.0f;
            return w * w * ((kBackInOut + 1.0f) * w + kBackInOut) / 2.0f + 1.0f;
        }
        default:
            return 0.0f;
    }
}

}  // namespace tarra::extension
