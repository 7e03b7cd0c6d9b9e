/*
 * Easing curves in (time, begin, change, duration) form: each returns begin at time 0 and, up to
 * rounding, begin + change when time equals duration, shaping the path in between. tweenTo picks a
 * curve by its position in kCurves and runs it with begin 0 and change 1, so it returns an eased
 * fraction of the duration.
 */
#include "editor/Armature/CCTweenEasing.h"

#include <cmath>

namespace tarra {
namespace extension {

namespace {

const double kPi = 3.14159265358979323846;
// Overshoot for the back curves; backInOut scales it by 1.525.
const float kBackOvershoot = 1.70158f;

using Curve = float (*)(float, float, float, float);

// Position in this table is the easing type number, so the entries must keep this order; index 0
// is linear.
const Curve kCurves[] = {
    CCTweenEasing::linear,       CCTweenEasing::sineIn,    CCTweenEasing::sineOut,
    CCTweenEasing::sineInOut,    CCTweenEasing::quadIn,    CCTweenEasing::quadOut,
    CCTweenEasing::quadInOut,    CCTweenEasing::cubicIn,   CCTweenEasing::cubicOut,
    CCTweenEasing::cubicInOut,   CCTweenEasing::quartIn,   CCTweenEasing::quartOut,
    CCTweenEasing::quartInOut,   CCTweenEasing::quintIn,   CCTweenEasing::quintOut,
    CCTweenEasing::quintInOut,   CCTweenEasing::expoIn,    CCTweenEasing::expoOut,
    CCTweenEasing::expoInOut,    CCTweenEasing::circIn,    CCTweenEasing::circOut,
    CCTweenEasing::circInOut,    CCTweenEasing::elasticIn, CCTweenEasing::elasticOut,
    CCTweenEasing::elasticInOut, CCTweenEasing::backIn,    CCTweenEasing::backOut,
    CCTweenEasing::backInOut,    CCTweenEasing::bounceIn,  CCTweenEasing::bounceOut,
    CCTweenEasing::bounceInOut,
};

}  // namespace

float CCTweenEasing::tweenTo(float time, float duration, int type) {
    const int count = static_cast<int>(sizeof(kCurves) / sizeof(kCurves[0]));
    // A type outside the table falls back to sineInOut instead of failing.
    if (type < 0 || type >= count) return sineInOut(time, 0, 1, duration);
    return kCurves[type](time, 0, 1, duration);
}

float CCTweenEasing::linear(float t, float b, float c, float d) { return c * t / d + b; }

float CCTweenEasing::sineIn(float t, float b, float c, float d) {
    return static_cast<float>(-c * std::cos(t / d * (kPi / 2)) + c + b);
}

float CCTweenEasing::sineOut(float t, float b, float c, float d) {
    return static_cast<float>(c * std::sin(t / d * (kPi / 2)) + b);
}

float CCTweenEasing::sineInOut(float t, float b, float c, float d) {
    // Half a cosine wave: at t = d/2 the result is b + c/2.
    return static_cast<float>(-c / 2 * (std::cos(kPi * t / d) - 1) + b);
}

float CCTweenEasing::quadIn(float t, float b, float c, float d) {
    t /= d;
    // At t = d/2 this gives b + c/4.
    return c * t * t + b;
}

float CCTweenEasing::quadOut(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2) + b;
}

float CCTweenEasing::quadInOut(float t, float b, float c, float d) {
    // Time is measured in half durations so that each half runs from 0 to 1; at t = d/4, t becomes
    // 0.5 and the result is b + c/8.
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

float CCTweenEasing::cubicIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}

float CCTweenEasing::cubicOut(float t, float b, float c, float d) {
    // Time is shifted to run from -1 to 0, so at t = d/2 the result is b + 0.875c.
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}

float CCTweenEasing::cubicInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

float CCTweenEasing::quartIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}

float CCTweenEasing::quartOut(float t, float b, float c, float d) {
    t = t / d - 1;
    return -c * (t * t * t * t - 1) + b;
}

float CCTweenEasing::quartInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}

float CCTweenEasing::quintIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}

float CCTweenEasing::quintOut(float t, float b, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}

float CCTweenEasing::quintInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

float CCTweenEasing::expoIn(float t, float b, float c, float d) {
    // The formula gives 2^-10 x c rather than 0 at t = 0, so the start is returned exactly.
    if (t == 0) return b;
    return static_cast<float>(c * std::pow(2.0, 10.0 * (t / d - 1)) + b);
}

float CCTweenEasing::expoOut(float t, float b, float c, float d) {
    // Likewise 1 - 2^-10 falls short at the end, so t = d returns b + c exactly.
    if (t == d) return b + c;
    return static_cast<float>(c * (1 - std::pow(2.0, -10.0 * t / d)) + b);
}

float CCTweenEasing::expoInOut(float t, float b, float c, float d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return static_cast<float>(c / 2 * std::pow(2.0, 10.0 * (t - 1)) + b);
    return static_cast<float>(c / 2 * (2 - std::pow(2.0, -10.0 * (t - 1))) + b);
}

float CCTweenEasing::circIn(float t, float b, float c, float d) {
    t /= d;
    // Needs 0 <= t <= d; beyond that range the square-root argument goes negative.
    return static_cast<float>(-c * (std::sqrt(1.0 - t * t) - 1) + b);
}

float CCTweenEasing::circOut(float t, float b, float c, float d) {
    t = t / d - 1;
    return static_cast<float>(c * std::sqrt(1.0 - t * t) + b);
}

float CCTweenEasing::circInOut(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return static_cast<float>(-c / 2 * (std::sqrt(1.0 - t * t) - 1) + b);
    t -= 2;
    return static_cast<float>(c / 2 * (std::sqrt(1.0 - t * t) + 1) + b);
}

float CCTweenEasing::elasticIn(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    // The period p is 0.3 of the duration and s, a quarter of it, aligns the wave so that at u = 0
    // the sine is -1 and the result reaches b + c.
    const double p = d * 0.3;
    const double s = p / 4;
    const double u = t - 1.0;
    return static_cast<float>(-(c * std::pow(2.0, 10 * u) * std::sin((u * d - s) * (2 * kPi) / p)) + b);
}

float CCTweenEasing::elasticOut(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const double p = d * 0.3;
    const double s = p / 4;
    // The wave decays by 2^(-10 t/d) around b + c, so it swings past the end before settling.
    return static_cast<float>(c * std::pow(2.0, -10.0 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b);
}

float CCTweenEasing::elasticInOut(float t, float b, float c, float d) {
    if (t == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    // Uses a period 1.5 times longer, running the in curve on the first half and the out curve on
    // the second.
    const double p = d * (0.3 * 1.5);
    const double s = p / 4;
    const double u = t - 1.0;
    const double wave = std::sin((u * d - s) * (2 * kPi) / p);
    if (t < 1) return static_cast<float>(-0.5 * c * std::pow(2.0, 10 * u) * wave + b);
    return static_cast<float>(0.5 * c * std::pow(2.0, -10 * u) * wave + c + b);
}

float CCTweenEasing::backIn(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t /= d;
    // Dips below b before rising: at t = d/2 the result is about b - 0.088c.
    return c * t * t * ((s + 1) * t - s) + b;
}

float CCTweenEasing::backOut(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

float CCTweenEasing::backInOut(float t, float b, float c, float d) {
    const float s = kBackOvershoot * 1.525f;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

float CCTweenEasing::bounceOut(float t, float b, float c, float d) {
    t /= d;
    // Four parabolic arcs of falling height, with each branch shifting t to the centre of its arc;
    // the last arc ends at b + c.
    if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}

float CCTweenEasing::bounceIn(float t, float b, float c, float d) {
    // The mirror image of bounceOut, with time reversed and the result flipped, so the bounces
    // come at the start.
    return c - bounceOut(d - t, 0, c, d) + b;
}

float CCTweenEasing::bounceInOut(float t, float b, float c, float d) {
    // The first half runs bounceIn at double speed scaled to c/2, and the second runs bounceOut
    // shifted up by c/2.
    if (t < d / 2) return bounceIn(t * 2, 0, c, d) * 0.5f + b;
    return bounceOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

}  // namespace extension
}  // namespace tarra
