#include "effects/CCDeccelAmplitude.h"

namespace tarra {

// Falls linearly from 1: t = 0.25 gives 0.75.
float CCDeccelAmplitude::curve(float t) { return 1 - t; }

}  // namespace tarra
