// Single-precision constants shared by the ease curves.
#pragma once

namespace tarra {

constexpr float kCCEasePi = 3.14159265358979323846f;
constexpr float kCCEaseHalfPi = 1.57079632679489661923f;
// How far the back eases overshoot.
constexpr float kCCEaseBackOvershoot = 1.70158f;

}  // namespace tarra
