/*
 * Linear ramp: t = 0.25 gives an amplitude of 0.25.
 */
#include "effects/CCAccelAmplitude.h"

namespace tarra {

float CCAccelAmplitude::curve(float t) { return t; }

}  // namespace tarra
