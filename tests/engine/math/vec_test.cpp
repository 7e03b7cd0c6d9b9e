// Three- and four-component vectors: transforms, normalisation and the comparison rule.
#include <gtest/gtest.h>

#include "AssertDeath.h"
#include "math/mat4.h"
#include "math/vec3.h"
#include "math/vec4.h"

using namespace tarra;

namespace {

TEST(Vec3Test, CrossAndArithmeticAllowAliasedOutput) {
    kmVec3 p = {1, 2, 3};
    const kmVec3 q = {-4, 5, 0.5f};
    kmVec3 expected;
    kmVec3Cross(&expected, &p, &q);
    EXPECT_FLOAT_EQ(expected.x, 2 * 0.5f - 3 * 5);
    EXPECT_FLOAT_EQ(expected.y, 3 * -4 - 1 * 0.5f);
    EXPECT_FLOAT_EQ(expected.z, 1 * 5 - 2 * -4);
    // The cross product is perpendicular to both inputs, so both dot products are 0.
    EXPECT_FLOAT_EQ(kmVec3Dot(&expected, &p), 0);
    EXPECT_FLOAT_EQ(kmVec3Dot(&expected, &q), 0);

    // Writing the cross product into p, which is also its first input, gives the same result as a
    // separate output.
    kmVec3Cross(&p, &p, &q);
    EXPECT_TRUE(kmVec3AreEqual(&p, &expected));
    // Assigning a kmVec3 to itself returns the pointer instead of asserting.
    EXPECT_EQ(kmVec3Assign(&p, &p), &p);
}

TEST(Vec3Test, TransformsOfAPoint) {
    kmMat4 rotation, translation, m;
    kmMat4RotationZ(&rotation, 1.5707964f);
    kmMat4Translation(&translation, 10, 20, 30);
    // m turns the point 90 degrees about z and then translates it: (1, 0, 2) becomes (0, 1, 2),
    // then (10, 21, 32).
    kmMat4Multiply(&m, &translation, &rotation);

    const kmVec3 v = {1, 0, 2};
    kmVec3 out, back;
    kmVec3Transform(&out, &v, &m);
    EXPECT_NEAR(out.x, 10, 1e-6f);
    EXPECT_NEAR(out.y, 21, 1e-6f);
    EXPECT_NEAR(out.z, 32, 1e-6f);

    // TransformNormal leaves out the translation and applies only the rotation.
    kmVec3TransformNormal(&out, &v, &m);
    EXPECT_NEAR(out.x, 0, 1e-6f);
    EXPECT_NEAR(out.y, 1, 1e-6f);
    EXPECT_NEAR(out.z, 2, 1e-6f);

    // The inverse transforms undo a rotation plus translation.
    kmVec3Transform(&out, &v, &m);
    // The inverse transform recovers v within kmEpsilon, the tolerance of AreEqual.
    kmVec3InverseTransform(&back, &out, &m);
    EXPECT_TRUE(kmVec3AreEqual(&back, &v));
    kmVec3TransformNormal(&out, &v, &m);
    kmVec3InverseTransformNormal(&back, &out, &m);
    EXPECT_TRUE(kmVec3AreEqual(&back, &v));
}

TEST(Vec3Test, TransformCoordDividesByW) {
    kmMat4 m;
    kmMat4Identity(&m);
    // With mat[15] = 4 the result's w is 4, so each coordinate is divided by it: (2, 4, 8) / 4.
    m.mat[15] = 4;
    const kmVec3 v = {2, 4, 8};
    kmVec3 out;
    kmVec3TransformCoord(&out, &v, &m);
    EXPECT_FLOAT_EQ(out.x, 0.5f);
    EXPECT_FLOAT_EQ(out.y, 1);
    EXPECT_FLOAT_EQ(out.z, 2);
}

TEST(Vec3Test, AreEqualIsStrictWithinEpsilon) {
    const kmVec3 a = {1, 2, 3};
    kmVec3 b = {1.01f, 2, 2.99f};
    EXPECT_TRUE(kmVec3AreEqual(&a, &b));
    // 0.01 off in x and z passes, but exactly 1/64 off in y fails, so the comparison is strict.
    b.y = 2 + 1.0f / 64;
    EXPECT_FALSE(kmVec3AreEqual(&a, &b));
}

TEST(Vec4Test, NormalizeReadsOnlyTheInput) {
    // out starts at 100s so any read of the output before writing would change the result; v has
    // length 5.
    kmVec4 out = {100, 100, 100, 100};
    const kmVec4 v = {0, 3, 0, 4};
    kmVec4Normalize(&out, &v);
    EXPECT_FLOAT_EQ(out.x, 0);
    EXPECT_FLOAT_EQ(out.y, 0.6f);
    EXPECT_FLOAT_EQ(out.z, 0);
    EXPECT_FLOAT_EQ(out.w, 0.8f);

    kmVec4 inPlace = v;
    kmVec4Normalize(&inPlace, &inPlace);
    EXPECT_TRUE(kmVec4AreEqual(&inPlace, &out));

    // Scale gives a vector of the requested length.
    kmVec4Scale(&out, &v, 10);
    EXPECT_FLOAT_EQ(out.y, 6);
    EXPECT_FLOAT_EQ(kmVec4Length(&out), 10);
}

TEST(Vec4Test, TransformArrayHonoursStrides) {
    kmMat4 m;
    kmMat4Translation(&m, 1, 2, 3);
    const kmVec4 in[4] = {{0, 0, 0, 1}, {9, 9, 9, 9}, {1, 1, 1, 1}, {9, 9, 9, 9}};
    kmVec4 out[6] = {};
    // Output stride 3, input stride 2, count 2: in[0] and in[2] are read and out[0] and out[3]
    // written, so the 9s and the other outputs stay untouched.
    kmVec4TransformArray(out, 3, in, 2, &m, 2);
    const kmVec4 first = {1, 2, 3, 1}, second = {2, 3, 4, 1}, untouched = {0, 0, 0, 0};
    EXPECT_TRUE(kmVec4AreEqual(&out[0], &first));
    EXPECT_TRUE(kmVec4AreEqual(&out[3], &second));
    EXPECT_TRUE(kmVec4AreEqual(&out[1], &untouched));
    EXPECT_TRUE(kmVec4AreEqual(&out[5], &untouched));
}

TEST(Vec4Test, AssignToItselfAsserts) {
    kmVec4 v = {1, 2, 3, 4}, copy;
    EXPECT_EQ(kmVec4Assign(&copy, &v), &copy);
    EXPECT_EQ(copy.w, 4);
    // A kmVec4 assigned to itself asserts; the message is the condition text.
    EXPECT_CC_ASSERT(kmVec4Assign(&v, &v), "pOut != pIn");
}

}  // namespace
