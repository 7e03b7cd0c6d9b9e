// Affine transforms: composition order, inversion, bounding rectangles and the 4x4 conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/CCAffineTransform.h"

using namespace tarra;

namespace {

::testing::AssertionResult transformNear(const CCAffineTransform& t, const CCAffineTransform& e,
                                         float tolerance = 1e-6f) {
    // Compares the members in the order a, b, c, d, tx, ty, so a failure names the index. A
    // tolerance of 0 demands exact equality.
    const float actual[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    const float expected[6] = {e.a, e.b, e.c, e.d, e.tx, e.ty};
    for (int i = 0; i < 6; ++i) {
        if (std::fabs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "member " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(AffineTransformTest, ApplyToPointAndSize) {
    EXPECT_TRUE(CCPointApplyAffineTransform(CCPoint(3, 4), CCAffineTransformIdentity).equals(CCPoint(3, 4)));
    const CCAffineTransform t = CCAffineTransformMake(1, 2, 3, 4, 5, 6);
    // A point maps to (a*x + c*y + tx, b*x + d*y + ty), so (1,1) gives (1+3+5, 2+4+6).
    EXPECT_TRUE(CCPointApplyAffineTransform(CCPoint(1, 1), t).equals(CCPoint(1 + 3 + 5, 2 + 4 + 6)));
    const CCSize s = CCSizeApplyAffineTransform(CCSize(1, 1), t);
    // Sizes skip the translation: (1,1) gives (1+3, 2+4).
    EXPECT_TRUE(s.equals(CCSize(4, 6)));

    // The sum is formed in double precision: 2^24 + 1 - 2^24 keeps the 1.
    const CCAffineTransform big = CCAffineTransformMake(16777216.0f, 0, 1, 1, -16777216.0f, 0);
    EXPECT_EQ(CCPointApplyAffineTransform(CCPoint(1, 1), big).x, 1.0f);
}

TEST(AffineTransformTest, StepsApplyBeforeTheTransform) {
    const CCAffineTransform moved = CCAffineTransformTranslate(CCAffineTransformMakeIdentity(), 5, 6);
    EXPECT_TRUE(CCPointApplyAffineTransform(CCPoint(1, 1), moved).equals(CCPoint(6, 7)));

    // Scaling a translation scales the point before it is moved.
    const CCAffineTransform scaled = CCAffineTransformScale(moved, 2, 3);
    // The point is scaled to (2,3) and then moved by (5,6), which gives (7,9).
    EXPECT_TRUE(CCPointApplyAffineTransform(CCPoint(1, 1), scaled).equals(CCPoint(7, 9)));

    const CCAffineTransform rotated = CCAffineTransformRotate(CCAffineTransformIdentity, (float)M_PI_2);
    const CCPoint p = CCPointApplyAffineTransform(CCPoint(1, 0), rotated);
    EXPECT_NEAR(p.x, 0, 1e-7f);
    EXPECT_NEAR(p.y, 1, 1e-7f);
    // Rotating a translation keeps tx and ty and turns only the linear part, here a quarter turn.
    EXPECT_TRUE(transformNear(CCAffineTransformRotate(moved, (float)M_PI_2),
                              CCAffineTransformMake(0, 1, -1, 0, 5, 6)));
}

TEST(AffineTransformTest, ConcatAppliesTheFirstTransformFirst) {
    const CCAffineTransform scale = CCAffineTransformMake(2, 0, 0, 2, 0, 0);
    const CCAffineTransform translate = CCAffineTransformMake(1, 0, 0, 1, 10, 0);
    // Concat(scale, translate) doubles (1,0) to (2,0) and then adds 10, giving 12. The reverse
    // order first moves the point to (11,0) and then doubles it to 22.
    EXPECT_TRUE(CCPointApplyAffineTransform(CCPoint(1, 0), CCAffineTransformConcat(scale, translate))
                    .equals(CCPoint(12, 0)));
    EXPECT_TRUE(CCPointApplyAffineTransform(CCPoint(1, 0), CCAffineTransformConcat(translate, scale))
                    .equals(CCPoint(22, 0)));
}

TEST(AffineTransformTest, InvertUndoesTheTransform) {
    // Diagonal 2 and 4 invert to 1/2 and 1/4, and the translation becomes -(10/2, 20/4) = (-5,-5).
    // Every value is exact.
    EXPECT_TRUE(transformNear(CCAffineTransformInvert(CCAffineTransformMake(2, 0, 0, 4, 10, 20)),
                              CCAffineTransformMake(0.5f, 0, 0, 0.25f, -5, -5), 0));

    CCAffineTransform t = CCAffineTransformRotate(CCAffineTransformMake(1.5f, 0, 0.25f, 0.75f, -3, 8), 0.6f);
    // Checked in both orders, with a looser tolerance because the shear and the rotation add
    // rounding error.
    EXPECT_TRUE(transformNear(CCAffineTransformConcat(t, CCAffineTransformInvert(t)),
                              CCAffineTransformIdentity, 1e-5f));
    EXPECT_TRUE(transformNear(CCAffineTransformConcat(CCAffineTransformInvert(t), t),
                              CCAffineTransformIdentity, 1e-5f));

    // A singular transform is not checked: its inverse is not finite.
    t = CCAffineTransformMake(1, 2, 2, 4, 0, 0);
    // The determinant is 1*4 - 2*2 = 0.
    EXPECT_FALSE(std::isfinite(CCAffineTransformInvert(t).a));
}

TEST(AffineTransformTest, EqualityIsExact) {
    const CCAffineTransform t = CCAffineTransformMake(1, 0, 0, 1, 0, 0);
    EXPECT_TRUE(CCAffineTransformEqualToTransform(t, CCAffineTransformIdentity));
    // A 1e-7 offset in tx is enough to break equality.
    EXPECT_FALSE(CCAffineTransformEqualToTransform(t, CCAffineTransformMake(1, 0, 0, 1, 1e-7f, 0)));
}

TEST(AffineTransformTest, RectBoundsTheTransformedCorners) {
    const CCRect rotated = CCRectApplyAffineTransform(
        CCRect(0, 0, 10, 20), CCAffineTransformRotate(CCAffineTransformIdentity, (float)M_PI_2));
    // A quarter turn maps (x,y) to (-y,x), so the 10 by 20 rectangle spans x from -20 to 0 and y
    // from 0 to 10.
    EXPECT_NEAR(rotated.origin.x, -20, 1e-5f);
    EXPECT_NEAR(rotated.origin.y, 0, 1e-5f);
    EXPECT_NEAR(rotated.size.width, 20, 1e-5f);
    EXPECT_NEAR(rotated.size.height, 10, 1e-5f);

    // A mirror and a shift: the bounds still come out with a positive size.
    const CCRect mirrored =
        CCRectApplyAffineTransform(CCRect(1, 2, 3, 4), CCAffineTransformMake(-1, 0, 0.5f, 1, 100, 0));
    // x' = -x + 0.5y + 100 over x in 1..4 and y in 2..6 runs from 97 to 102, a width of 5. y is
    // unchanged.
    EXPECT_TRUE(mirrored.equals(CCRect(100 - 4 + 1, 2, 3 + 2, 4)));
}

TEST(AffineTransformTest, GLMatrixConversionRoundTrip) {
    const CCAffineTransform t = CCAffineTransformMake(1.25f, -2, 3.5f, 4, -5.75f, 6e7f);
    kmMat4 m;
    // Filled with 9 so that any slot the conversion leaves untouched fails the byte comparison.
    for (float& v : m.mat) v = 9;
    ccAffineToGLMatrix(t, &m);
    // Column order: a and b fill the first column, c and d the second, and tx and ty the fourth,
    // while z stays as in the identity.
    const kmMat4 expected = {{1.25f, -2, 0, 0, 3.5f, 4, 0, 0, 0, 0, 1, 0, -5.75f, 6e7f, 0, 1}};
    EXPECT_EQ(memcmp(m.mat, expected.mat, sizeof(m.mat)), 0);

    CCAffineTransform back = CCAffineTransformMake(0, 0, 0, 0, 0, 0);
    m.mat[2] = m.mat[14] = 42;  // ignored on the way back
    ccGLMatrixToAffine(m, &back);
    // Reading back uses only slots 0, 1, 4, 5, 12 and 13, so the values written into 2 and 14 do
    // not change the result.
    EXPECT_TRUE(CCAffineTransformEqualToTransform(back, t));
}

}  // namespace
