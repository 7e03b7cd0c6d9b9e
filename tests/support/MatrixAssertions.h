// Comparisons of km records for the maths tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "math/mat4.h"

namespace tarra_test {

// Every element within tolerance of the expected column-major values.
inline ::testing::AssertionResult matrixNear(const tarra::kmMat4& actual,
                                             std::initializer_list<float> expected, float tolerance = 1e-5f) {
    // Walks expected in order with i indexing actual.mat in step, so a list shorter than 16 checks
    // only the leading elements.
    int i = 0;
    for (float e : expected) {
        const float a = actual.mat[i];
        // The negated range test makes a NaN in actual fail, since both comparisons are false for
        // NaN; with e 1 and tolerance 1e-5, a 1.00002 fails.
        if (!(a >= e - tolerance && a <= e + tolerance)) {
            return ::testing::AssertionFailure() << "mat[" << i << "] = " << a << ", expected " << e;
        }
        ++i;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult matrixNear(const tarra::kmMat4& actual, const tarra::kmMat4& expected,
                                             float tolerance = 1e-5f) {
    // Unpacks all 16 expected values so both overloads share one comparison and one failure
    // message.
    const float* e = expected.mat;
    return matrixNear(actual,
                      {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11], e[12], e[13],
                       e[14], e[15]},
                      tolerance);
}

}  // namespace tarra_test
