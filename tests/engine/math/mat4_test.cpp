// 4x4 matrices: products, the full-pivot inverse, the projections and look-at, clip planes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "AssertDeath.h"
#include "MatrixAssertions.h"
#include "math/mat4.h"
#include "math/vec3.h"

using namespace tarra;
using tarra_test::matrixNear;

namespace {

// Column-major, with the translation (5, -6, 7) in mat[12..14] and a last row of 0, 0, 0, 1;
// InverseTimesMatrixIsIdentity shows it is invertible.
kmMat4 sample() {
    kmMat4 m;
    const float values[16] = {2, 1, 0, 0, -1, 3, 0.5f, 0, 0.25f, 0, 4, 0, 5, -6, 7, 1};
    return *kmMat4Fill(&m, values);
}

// All sixteen entries are 7, so any write by a function that reports failure shows up under
// sameBytes.
kmMat4 sentinel() {
    kmMat4 m;
    for (float& v : m.mat) v = 7.0f;
    return m;
}

// Compares bit patterns, so even a -0.0f against a 0.0f or a one-ulp difference counts as unequal.
bool sameBytes(const kmMat4& a, const kmMat4& b) { return memcmp(a.mat, b.mat, sizeof(a.mat)) == 0; }

TEST(Mat4Test, MultiplyByIdentityAndWithAliasedOutput) {
    const kmMat4 m = sample();
    kmMat4 n, identity, out;
    kmMat4RotationZ(&n, 0.3f);
    kmMat4Identity(&identity);

    // Multiplying by the identity on either side must reproduce m bit for bit.
    EXPECT_TRUE(sameBytes(*kmMat4Multiply(&out, &m, &identity), m));
    EXPECT_TRUE(sameBytes(*kmMat4Multiply(&out, &identity, &m), m));

    kmMat4 expected;
    kmMat4Multiply(&expected, &m, &n);
    // left aliases the first operand and right the second; both must give the same bits as the
    // unaliased product, so no input is overwritten while it is still being read.
    kmMat4 left = m, right = n;
    EXPECT_TRUE(sameBytes(*kmMat4Multiply(&left, &left, &n), expected));
    EXPECT_TRUE(sameBytes(*kmMat4Multiply(&right, &m, &right), expected));
}

TEST(Mat4Test, MultiplyIsColumnMajor) {
    // Translation then scaling: m1 x m2 applies m2 first, so the scaled point is then translated.
    kmMat4 t, s, out;
    kmMat4Translation(&t, 10, 20, 30);
    kmMat4Scaling(&s, 2, 3, 4);
    // The product applies s first and t second: the point (1, 1, 1) scales to (2, 3, 4), then
    // moves to (12, 23, 34).
    kmMat4Multiply(&out, &t, &s);
    // Column-major layout: the scale sits on the diagonal and the translation in mat[12..14].
    EXPECT_TRUE(matrixNear(out, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1}, 0));
}

TEST(Mat4Test, InverseOfKnownMatrices) {
    struct Case {
        const char* name;
        kmMat4 in;
        kmMat4 expected;
    };
    // Column 0 is (0, 0.5) and column 1 is (-0.5, 0): a 90-degree turn about z at half scale, so
    // its inverse is the transpose at twice the scale.
    kmMat4 quarterTurn = {{0, 0.5f, 0, 0, -0.5f, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    kmMat4 quarterTurnInverse = {{0, -2, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    Case cases[] = {
        {"translation", {}, {}},
        {"scaling", {}, {}},
        {"quarter turn scaled by 0.5 (pivots below 1)", quarterTurn, quarterTurnInverse},
    };
    // The first two cases are filled in here because kmMat4Translation and kmMat4Scaling write
    // through a pointer.
    kmMat4Translation(&cases[0].in, 1, 2, 3);
    kmMat4Translation(&cases[0].expected, -1, -2, -3);
    kmMat4Scaling(&cases[1].in, 0.5f, 0.25f, 0.1f);
    kmMat4Scaling(&cases[1].expected, 2, 4, 10);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kmMat4 out;
        // On success the inverse returns its output pointer.
        ASSERT_EQ(kmMat4Inverse(&out, &c.in), &out);
        EXPECT_TRUE(matrixNear(out, c.expected, 1e-6f));
    }
}

TEST(Mat4Test, InverseTimesMatrixIsIdentity) {
    const kmMat4 m = sample();
    kmMat4 inverse, product, identity;
    ASSERT_NE(kmMat4Inverse(&inverse, &m), nullptr);
    kmMat4Identity(&identity);
    EXPECT_TRUE(matrixNear(*kmMat4Multiply(&product, &m, &inverse), identity, 1e-5f));
    EXPECT_TRUE(matrixNear(*kmMat4Multiply(&product, &inverse, &m), identity, 1e-5f));

    kmMat4 inPlace = m;
    // Inverting in place must give exactly the bits of the separate inverse, so the input is not
    // overwritten while it is still being read.
    ASSERT_EQ(kmMat4Inverse(&inPlace, &inPlace), &inPlace);
    EXPECT_TRUE(sameBytes(inPlace, inverse));
}

TEST(Mat4Test, InverseOfSingularMatrixIsNullAndLeavesOutput) {
    kmMat4 zeroRow = sample();
    // Index 2 + 4 * c is row 2 of column c, so this zeroes a whole row.
    for (int c = 0; c < 4; ++c) zeroRow.mat[2 + 4 * c] = 0.0f;
    kmMat4 twoEqualColumns = sample();
    // Copies column 0 over column 1, making two equal columns.
    memcpy(&twoEqualColumns.mat[4], &twoEqualColumns.mat[0], 4 * sizeof(float));
    kmMat4 zero;
    memset(&zero, 0, sizeof(zero));

    for (const kmMat4& m : {zeroRow, twoEqualColumns, zero}) {
        kmMat4 out = sentinel();
        // Each singular input returns null and leaves the output's sentinel bits untouched.
        EXPECT_EQ(kmMat4Inverse(&out, &m), nullptr);
        EXPECT_TRUE(sameBytes(out, sentinel()));
    }
}

TEST(Mat4Test, IsIdentityIsBitwise) {
    kmMat4 m;
    EXPECT_TRUE(kmMat4IsIdentity(kmMat4Identity(&m)));
    // -0.0f == 0.0f is true in C++, yet IsIdentity rejects it, so the check compares bits, not
    // values.
    m.mat[1] = -0.0f;
    EXPECT_FALSE(kmMat4IsIdentity(&m));
    kmMat4Identity(&m);
    // 1.0000001f is the float just above 1.
    m.mat[15] = 1.0000001f;
    EXPECT_FALSE(kmMat4IsIdentity(&m));
}

TEST(Mat4Test, AreEqualUsesStrictEpsilon) {
    kmMat4 a, b;
    kmMat4Identity(&a);
    kmMat4Identity(&b);
    // A difference of 0.01 is below kmEpsilon (1/64 = 0.015625); a difference of exactly 1/64 is
    // not, so the test is strictly less-than.
    b.mat[6] = 0.01f;
    EXPECT_TRUE(kmMat4AreEqual(&a, &b));
    b.mat[6] = 1.0f / 64.0f;
    EXPECT_FALSE(kmMat4AreEqual(&a, &b));
    // Passing the same matrix as both arguments asserts in AreEqual and in Assign alike.
    EXPECT_CC_ASSERT(kmMat4AreEqual(&a, &a), "You are comparing the same thing!");
    EXPECT_CC_ASSERT(kmMat4Assign(&a, &a), "You have tried to self-assign!!");
}

TEST(Mat4Test, TransposeSwapsRowsAndColumns) {
    const kmMat4 m = sample();
    kmMat4 t;
    kmMat4Transpose(&t, &m);
    for (int r = 0; r < 4; ++r) {
        // Entry r + 4 * c is row r of column c, so each row of t must be the matching column of m.
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t.mat[r + 4 * c], m.mat[c + 4 * r]);
    }
}

TEST(Mat4Test, PerspectiveMatchesHandComputedValues) {
    // fovY 90 (converted with the short factor 0.017453), aspect 2, near 1, far 3.
    kmMat4 m;
    ASSERT_EQ(kmMat4PerspectiveProjection(&m, 90, 2, 1, 3), &m);
    // 45 * 0.017453 = 0.785385 is just below pi/4, so its cotangent is just above 1.
    const float cot = 1.0f / tanf(45 * 0.017453f);
    // The entries are cot/aspect, cot, (far + near)/(near - far) = 4 / -2 = -2, a -1 that copies
    // -z into w, and 2 * far * near/(near - far) = 6 / -2 = -3.
    EXPECT_TRUE(matrixNear(m, {cot / 2, 0, 0, 0, 0, cot, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0}, 1e-6f));
    EXPECT_GT(cot, 1.00002f);  // not exactly 1: the factor is short of pi/180

    // The near plane maps to depth -1 and the far plane to +1.
    kmVec3 p = {0, 0, -1}, out;
    // For z = -1: z' = -2 * -1 - 3 = -1 and w = 1, so the depth is -1; for z = -3: z' = 6 - 3 = 3
    // and w = 3, so the depth is 1.
    EXPECT_FLOAT_EQ(kmVec3TransformCoord(&out, &p, &m)->z, -1.0f);
    p.z = -3;
    EXPECT_FLOAT_EQ(kmVec3TransformCoord(&out, &p, &m)->z, 1.0f);
}

TEST(Mat4Test, DegeneratePerspectiveIsNullAndLeavesOutput) {
    struct Case {
        float fovY, aspect, zNear, zFar;
    } cases[] = {{60, 1.5f, 10, 10}, {60, 0, 0.1f, 100}, {0, 1.5f, 0.1f, 100}};
    for (const Case& c : cases) {
        kmMat4 out = sentinel();
        EXPECT_EQ(kmMat4PerspectiveProjection(&out, c.fovY, c.aspect, c.zNear, c.zFar), nullptr);
        EXPECT_TRUE(sameBytes(out, sentinel()));
    }
}

TEST(Mat4Test, OrthographicMapsTheDesignRectangleOntoClipSpace) {
    kmMat4 m;
    // The arguments are left 0, right 960, bottom 0, top 640, near -1024 and far 1024.
    kmMat4OrthographicProjection(&m, 0, 960, 0, 640, -1024, 1024);
    // 2/(right - left), 2/(top - bottom), -2/(far - near) = -1/1024, and the offsets -(right +
    // left)/(right - left) = -1, -1 and -(far + near)/(far - near) = 0.
    EXPECT_TRUE(
        matrixNear(m, {2.0f / 960, 0, 0, 0, 0, 2.0f / 640, 0, 0, 0, 0, -1.0f / 1024, 0, -1, -1, 0, 1}, 0));

    struct Case {
        kmVec3 in, expected;
    } cases[] = {{{960, 640, 0}, {1, 1, 0}}, {{0, 0, 0}, {-1, -1, 0}}, {{480, 320, 1024}, {0, 0, -1}}};
    // The top-right corner maps to (1, 1), the origin to (-1, -1), and the centre at z 1024 to
    // depth -1.
    for (const Case& c : cases) {
        kmVec3 out;
        kmVec3Transform(&out, &c.in, &m);
        EXPECT_FLOAT_EQ(out.x, c.expected.x);
        EXPECT_FLOAT_EQ(out.y, c.expected.y);
        EXPECT_FLOAT_EQ(out.z, c.expected.z);
    }
}

TEST(Mat4Test, LookAt) {
    kmMat4 m, expected;
    kmVec3 eye = {0, 0, 5}, center = {0, 0, 0}, up = {0, 1, 0};
    // From (0, 0, 5) looking at the origin with up +y, the axes already line up, so the view
    // matrix is only the translation by -eye.
    kmMat4LookAt(&m, &eye, &center, &up);
    EXPECT_TRUE(matrixNear(m, *kmMat4Translation(&expected, 0, 0, -5), 0));

    // From +x looking at the origin, with an up vector that is not of unit length: the eye goes to
    // the origin, the centre straight ahead on -z, and +y stays up.
    eye = {5, 0, 0};
    up = {0, 3, 0};
    kmMat4LookAt(&m, &eye, &center, &up);
    // Tracing the columns, the eye (5, 0, 0) gives x = 0, y = 0 and z = 5 - 5 = 0, and the centre
    // gives (0, 0, -5).
    EXPECT_TRUE(matrixNear(m, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -5, 1}, 1e-6f));
}

TEST(Mat4Test, RotationsAgree) {
    const float angle = 0.7f;
    kmMat4 z, axisAngle;
    const kmVec3 longZ = {0, 0, 2};
    kmMat4RotationZ(&z, angle);
    // The axis (0, 0, 2) has length 2, yet the result matches RotationZ, so the axis is
    // normalised.
    kmMat4RotationAxisAngle(&axisAngle, &longZ, angle);
    EXPECT_TRUE(matrixNear(axisAngle, z, 1e-6f));
    // sin sits in mat[1] (row 1, column 0) and -sin in mat[4], so x turns toward +y.
    EXPECT_FLOAT_EQ(z.mat[1], sinf(angle));
    EXPECT_FLOAT_EQ(z.mat[4], -sinf(angle));

    // Pitch alone turns about x, in the opposite sense to kmMat4RotationX.
    kmMat4 pyr, x;
    kmMat4RotationPitchYawRoll(&pyr, angle, 0, 0);
    EXPECT_TRUE(matrixNear(pyr, *kmMat4RotationX(&x, -angle), 1e-6f));

    // The rotation part survives a trip through a kmMat3.
    kmMat4 rotation, rebuilt;
    const kmVec3 axis = {1, 2, 3}, translation = {4, 5, 6};
    kmMat4RotationAxisAngle(&rotation, &axis, 1.1f);
    kmMat3 part;
    // The extracted 3x3 and the translation rebuild the full matrix; setting rotation's
    // translation column lets the bits be compared directly.
    kmMat4ExtractRotation(&part, &rotation);
    kmMat4RotationTranslation(&rebuilt, &part, &translation);
    rotation.mat[12] = 4;
    rotation.mat[13] = 5;
    rotation.mat[14] = 6;
    EXPECT_TRUE(sameBytes(rebuilt, rotation));

    kmVec3 outAxis;
    float outAngle = 0;
    // Despite the translation column, the axis comes back normalised, (1, 2, 3) / sqrt(14) with
    // sqrt(14) = 3.742, and the angle comes back as 1.1.
    kmMat4RotationToAxisAngle(&outAxis, &outAngle, &rotation);
    const float len = sqrtf(14.0f);
    EXPECT_NEAR(outAngle, 1.1f, 1e-5f);
    EXPECT_NEAR(outAxis.x, 1 / len, 1e-5f);
    EXPECT_NEAR(outAxis.y, 2 / len, 1e-5f);
    EXPECT_NEAR(outAxis.z, 3 / len, 1e-5f);
}

TEST(Mat4Test, BasisVectorsAreNormalisedColumns) {
    kmMat4 m;
    kmMat4Scaling(&m, 2, 3, 4);
    // Column 0 becomes (2, 2, 0), which normalises to (0.7071, 0.7071, 0); the scales 3 and 4 drop
    // out of the up and forward columns.
    m.mat[1] = 2;  // right column (2, 2, 0)
    kmVec3 v;
    kmMat4GetRightVec3(&v, &m);
    EXPECT_FLOAT_EQ(v.x, sqrtf(0.5f));
    EXPECT_FLOAT_EQ(v.y, sqrtf(0.5f));
    kmMat4GetUpVec3(&v, &m);
    EXPECT_FLOAT_EQ(v.y, 1);
    kmMat4GetForwardVec3(&v, &m);
    EXPECT_FLOAT_EQ(v.z, 1);
}

TEST(Mat4Test, ExtractPlaneOfOrthographicProjection) {
    kmMat4 m;
    kmMat4OrthographicProjection(&m, 0, 960, 0, 640, -1024, 1024);
    // Each plane keeps the visible side positive: a*x + b*y + c*z + d >= 0 inside.
    const kmPlane expected[6] = {{1, 0, 0, 0},    {-1, 0, 0, 960},  {0, 1, 0, 0},
                                 {0, -1, 0, 640}, {0, 0, -1, 1024}, {0, 0, 1, 1024}};
    // In the order of the table: x >= 0, x <= 960, y >= 0, y <= 640, z <= 1024 and z >= -1024.
    for (kmEnum i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        kmPlane p;
        ASSERT_EQ(kmMat4ExtractPlane(&p, &m, i), &p);
        EXPECT_NEAR(p.a, expected[i].a, 1e-6f);
        EXPECT_NEAR(p.b, expected[i].b, 1e-6f);
        EXPECT_NEAR(p.c, expected[i].c, 1e-6f);
        // d is up to 1024 in size, where floats are about 1.2e-4 apart, so it gets a looser
        // tolerance than the normal's components.
        EXPECT_NEAR(p.d, expected[i].d, 1e-3f);
    }
    kmPlane p;
    // Only indices 0 to 5 are valid; 6 asserts.
    EXPECT_CC_ASSERT(kmMat4ExtractPlane(&p, &m, 6), "Invalid plane index");
}

}  // namespace
