// Plane record: the points with a*x + b*y + c*z + d = 0.
#pragma once

#include "math/utility.h"

namespace tarra {

struct kmPlane {
    kmScalar a, b, c, d;
};

}  // namespace tarra
