#include "base/ccUtils.h"

#include <cmath>
#include <limits>

namespace tarra {

unsigned long ccNextPOT(unsigned long x) {
    // Smear the highest set bit of x - 1 into every lower bit, then step to the next power.
    // The last shift covers the upper half of the 64-bit value.
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    x = x | (x >> 32);
    return x + 1;
}

int ccTruncatedInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace tarra
