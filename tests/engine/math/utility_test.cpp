// Scalar helpers: the deliberately short degree factors and the strict epsilon comparison.
#include <gtest/gtest.h>

#include <cmath>

#include "math/utility.h"

using namespace tarra;

namespace {

TEST(KmUtilityTest, DegreeFactorsAreTheShortConstants) {
    // The degree conversion equals exactly 180 * 0.017453f = 3.14154, about 5e-5 short of pi.
    EXPECT_EQ(kmDegreesToRadians(180), 180 * 0.017453f);
    EXPECT_NEAR(kmDegreesToRadians(180), 3.14154f, 1e-5f);
    EXPECT_NE(kmDegreesToRadians(180), (float)M_PI);
    // Exact equality: the factor is the literal 57.29578, not 180/pi worked out at run time.
    EXPECT_EQ(kmRadiansToDegrees(1), 57.29578f);
    EXPECT_EQ(kmPI, 3.141592f);
    EXPECT_EQ(kmEpsilon, 0.015625f);
}

TEST(KmUtilityTest, AlmostEqualIsStrict) {
    struct Case {
        float lhs, rhs;
        bool equal;
    } cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.01f, true},
        {1.0f, 1.0f + 1.0f / 64, false},
        {1.0f, 1.0f - 1.0f / 64, false},
        {-2.0f, -2.0f + 0.0156f, true},
        {0.0f, NAN, false},
    };
    // Differences below 1/64 count as equal, exactly 1/64 on either side does not, and NaN never
    // does.
    for (const Case& c : cases) {
        EXPECT_EQ(kmAlmostEqual(c.lhs, c.rhs), c.equal) << c.lhs << " vs " << c.rhs;
    }
    // The small helpers give the plain minimum, maximum and square.
    EXPECT_EQ(kmMin(2, -3), -3);
    EXPECT_EQ(kmMax(2, -3), 2);
    EXPECT_EQ(kmSQR(-3), 9);
}

}  // namespace
