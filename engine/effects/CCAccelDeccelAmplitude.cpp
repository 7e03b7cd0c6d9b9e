#include "effects/CCAccelDeccelAmplitude.h"

namespace tarra {

// Triangle curve: t = 0.5 gives 1, and t = 0.75 gives 1 - 0.5 = 0.5.
float CCAccelDeccelAmplitude::curve(float t) {
    const float f = 2 * t;
    return f > 1 ? 1 - (f - 1) : f;
}

}  // namespace tarra
