/*
 * Scalar helpers: squaring, degree-radian conversion, min, max and a tolerance test.
 */
#include "math/utility.h"

namespace tarra {

kmScalar kmSQR(kmScalar s) { return s * s; }

kmScalar kmDegreesToRadians(kmScalar degrees) { return degrees * kmPIOver180; }

kmScalar kmRadiansToDegrees(kmScalar radians) { return radians * kmPIUnder180; }

kmScalar kmMin(kmScalar lhs, kmScalar rhs) { return lhs < rhs ? lhs : rhs; }

kmScalar kmMax(kmScalar lhs, kmScalar rhs) { return lhs > rhs ? lhs : rhs; }

bool kmAlmostEqual(kmScalar lhs, kmScalar rhs) {
    // The sums are widened to double so that lhs ± kmEpsilon is not rounded back to float. For
    // example, 1.0 and 1.015 compare equal, but 1.0 and 1.02 do not.
    return (double)lhs + kmEpsilon > rhs && (double)lhs - kmEpsilon < rhs;
}

}  // namespace tarra
