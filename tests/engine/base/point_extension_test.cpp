// Free point helpers: clamping, angles, and line and segment intersection.
#include <gtest/gtest.h>

#include <cmath>

#include "base/CCPointExtension.h"

using namespace tarra;

namespace {

// Reversed bounds are swapped before clamping: 5 in 10..0 stays 5, -3 becomes 0 and 12 becomes 10.
// Equal bounds return that bound.
TEST(PointExtensionTest, ClampSwapsReversedBounds) {
    struct Case {
        float value, min, max, expected;
    } cases[] = {{5, 10, 0, 5},  {-1, 0, 10, 0},  {11, 0, 10, 10},
                 {-3, 10, 0, 0}, {12, 10, 0, 10}, {4, 4, 4, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(ccClampFloat(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
    }
    // Each axis is clamped on its own: x -5 rises to 0 and y 50 falls to 10.
    const CCPoint p = ccPointClamp(ccp(-5, 50), ccp(0, 0), ccp(10, 10));
    EXPECT_TRUE(p.equals(ccp(0, 10)));
}

// ccPointSignedAngle keeps the sign and snaps tiny angles to 0. ccPointAngle gives the unsigned
// angle, up to pi for opposite vectors.
TEST(PointExtensionTest, Angles) {
    EXPECT_FLOAT_EQ(ccPointSignedAngle(ccp(1, 0), ccp(0, 1)), (float)M_PI_2);
    EXPECT_EQ(ccPointSignedAngle(ccp(1, 0), ccp(1, 1e-9f)), 0.0f);
    EXPECT_FLOAT_EQ(ccPointAngle(ccp(0, 1), ccp(1, 0)), (float)M_PI_2);
    EXPECT_FLOAT_EQ(ccPointAngle(ccp(2, 0), ccp(-3, 0)), (float)M_PI);
    // The unit vector of (1, 4) dotted with itself rounds to just above 1; the angle is still 0.
    EXPECT_EQ(ccPointAngle(ccp(1, 4), ccp(1, 4)), 0.0f);
    // ccPointToAngle is atan2 of the point, so (-1, 0) gives pi.
    EXPECT_FLOAT_EQ(ccPointToAngle(ccp(-1, 0)), (float)M_PI);
}

TEST(PointExtensionTest, HelpersDelegateToThePoint) {
    EXPECT_EQ(ccPointDistance(ccp(1, 1), ccp(4, 5)), 5);
    EXPECT_EQ(ccPointLength(ccp(-3, 4)), 5);
    EXPECT_TRUE(ccPointNormalize(ccp(0, 0)).equals(ccp(1, 0)));
    EXPECT_TRUE(ccPointComponentMultiply(ccp(2, 3), ccp(4, -5)).equals(ccp(8, -15)));
    // ccPointComponentOp applies the given float function to x and to y.
    EXPECT_TRUE(ccPointComponentOp(ccp(-2.5f, 3.5f), fabsf).equals(ccp(2.5f, 3.5f)));
    EXPECT_TRUE(ccPointFromSize(CCSize(7, 8)).equals(ccp(7, 8)));
    EXPECT_TRUE(ccPointLerp(ccp(0, 0), ccp(10, 20), 0.25f).equals(ccp(2.5f, 5)));
    // 1.1f - 1 rounds to slightly above 0.1f, so the variance gets a small margin.
    EXPECT_TRUE(ccPointFuzzyEqual(ccp(1, 1), ccp(1.1f, 0.9f), 0.1f + 1e-6f));
    // (1, 2) + -((1, 1) * 3) = (-2, -1), the same as (1, 2) - (3, 3).
    EXPECT_TRUE(ccpAdd(ccp(1, 2), ccpNeg(ccpMult(ccp(1, 1), 3))).equals(ccpSub(ccp(1, 2), ccp(3, 3))));
    const CCPoint r = ccPointRotateByAngle(ccp(1, 0), ccp(0, 0), (float)M_PI);
    EXPECT_NEAR(r.x, -1, 1e-6f);
    EXPECT_NEAR(r.y, 0, 1e-6f);
}

// s and t place the hit on each line: A + s(B - A) = C + t(D - C). In the second case x = 3 is
// three lengths along AB, and y = 0 is halfway along CD.
TEST(PointExtensionTest, LineIntersect) {
    struct Case {
        const char* name;
        CCPoint A, B, C, D;
        bool hit;
        float s, t;
    } cases[] = {
        {"crossing diagonals", ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0), true, 0.5f, 0.5f},
        {"beyond the segments", ccp(0, 0), ccp(1, 0), ccp(3, -1), ccp(3, 1), true, 3, 0.5f},
        {"parallel", ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1), false, 0, 0},
        // Coincident lines succeed with the undivided parameters (here s = 0).
        {"coincident", ccp(0, 0), ccp(1, 0), ccp(2, 0), ccp(3, 0), true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding the outputs with -7 shows whether a call wrote them.
        float s = -7, t = -7;
        ASSERT_EQ(ccLineIntersect(c.A, c.B, c.C, c.D, &s, &t), c.hit);
        // Outputs are not checked when there is no hit.
        if (!c.hit) continue;
        EXPECT_FLOAT_EQ(s, c.s);
        EXPECT_FLOAT_EQ(t, c.t);
    }

    // A degenerate line fails without touching the outputs.
    float s = -7, t = -7;
    // A and B are the same point, so the first line has no direction.
    EXPECT_FALSE(ccLineIntersect(ccp(1, 1), ccp(1, 1), ccp(0, 2), ccp(2, 0), &s, &t));
    EXPECT_FALSE(ccLineIntersect(ccp(0, 0), ccp(2, 2), ccp(3, 3), ccp(3, 3), &s, &t));
    EXPECT_EQ(s, -7);
    EXPECT_EQ(t, -7);
}

TEST(PointExtensionTest, SegmentIntersectAndIntersectPoint) {
    // Both parameters must lie in 0..1 inclusive, so segments meeting at an endpoint intersect.
    EXPECT_TRUE(ccSegmentIntersect(ccp(0, 0), ccp(1, 0), ccp(1, 0), ccp(1, 1)));  // s = 1, t = 0
    EXPECT_TRUE(ccSegmentIntersect(ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0)));
    // The lines cross at s = 3, outside the first segment.
    EXPECT_FALSE(ccSegmentIntersect(ccp(0, 0), ccp(1, 0), ccp(3, -1), ccp(3, 1)));
    EXPECT_FALSE(ccSegmentIntersect(ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1)));

    EXPECT_TRUE(ccIntersectPoint(ccp(0, 0), ccp(2, 2), ccp(0, 2), ccp(2, 0)).equals(ccp(1, 1)));
    EXPECT_TRUE(ccIntersectPoint(ccp(0, 0), ccp(1, 0), ccp(3, -1), ccp(3, 1)).equals(ccp(3, 0)));
    // Parallel lines give CCPointZero.
    EXPECT_TRUE(ccIntersectPoint(ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(1, 1)).equals(CCPointZero));
    // Coincident lines give s = 0, so the result is A itself.
    EXPECT_TRUE(ccIntersectPoint(ccp(5, 5), ccp(6, 5), ccp(8, 5), ccp(9, 5)).equals(ccp(5, 5)));
}

}  // namespace
