// Next power of two, including the wrap at 0 and values beyond 32 bits; float to int conversion
// of values from files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "base/ccUtils.h"

using namespace tarra;

namespace {

// The result is the smallest power of two not below the input. 0 wraps to 0, and inputs just past
// 2^31 or 2^32 move up into the next bit of the unsigned long.
TEST(CCUtilsTest, NextPOT) {
    struct Case {
        unsigned long in, out;
    } cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 4},
        {64, 64},
        {65, 128},
        {1025, 2048},
        {0x80000000ul, 0x80000000ul},
        {0x80000001ul, 0x100000000ul},
        {0x100000001ul, 0x200000000ul},
        {(1ul << 40) + 3, 1ul << 41},
    };
    for (const Case& c : cases) EXPECT_EQ(ccNextPOT(c.in), c.out) << c.in;
}

// Truncation is toward zero. Out-of-range values and infinities saturate at INT_MAX or INT_MIN,
// and NaN gives 0. 2147483520 is the largest float below 2^31, so it converts exactly.
TEST(CCUtilsTest, TruncatedIntSaturatesInsteadOfOverflowing) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int out;
    } cases[] = {
        {0.0f, 0},
        {2.9f, 2},
        {-2.9f, -2},
        {1e10f, INT_MAX},
        {-1e10f, INT_MIN},
        {inf, INT_MAX},
        {-inf, INT_MIN},
        {std::nanf(""), 0},
        {2147483520.0f, 2147483520},
        {-2147483648.0f, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ccTruncatedInt(c.in), c.out) << c.in;
}

}  // namespace
