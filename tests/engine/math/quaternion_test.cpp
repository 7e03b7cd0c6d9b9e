// Quaternions: round trips through axis-angle and rotation matrices, composition, slerp and the
// rotation between two vectors.
#include <gtest/gtest.h>

#include <cmath>

#include "AssertDeath.h"
#include "math/mat4.h"
#include "math/quaternion.h"

using namespace tarra;

namespace {

::testing::AssertionResult quaternionNear(const kmQuaternion& q, float x, float y, float z, float w,
                                          float tolerance = 1e-5f) {
    // Passes when every component is within the tolerance, inclusive; otherwise prints both
    // quaternions.
    if (std::fabs(q.x - x) <= tolerance && std::fabs(q.y - y) <= tolerance &&
        std::fabs(q.z - z) <= tolerance && std::fabs(q.w - w) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w
                                         << ") != (" << x << ", " << y << ", " << z << ", " << w << ")";
}

::testing::AssertionResult vecNear(const kmVec3& v, float x, float y, float z, float tolerance = 1e-5f) {
    // The same rule for three components, printing both vectors on failure.
    if (std::fabs(v.x - x) <= tolerance && std::fabs(v.y - y) <= tolerance &&
        std::fabs(v.z - z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << v.x << ", " << v.y << ", " << v.z << ") != (" << x << ", " << y << ", " << z << ")";
}

// Because the axis has unit length, the axis recovered from a quaternion can be compared with it
// directly.
struct AxisAngle {
    kmVec3 axis;  // unit length
    float angle;
};

// Angles near pi drive the matrix conversion through each of its four branches.
const AxisAngle kRotations[] = {
    {{0, 0, 1}, 0.5f}, {{0.6f, 0, 0.8f}, 2.0f}, {{1, 0, 0}, 3.0f},         {{1, 0, 0}, 3.1f},
    {{0, 1, 0}, 3.1f}, {{0, 0, 1}, 3.1f},       {{0, -0.6f, 0.8f}, 1.25f},
};

// Every angle in kRotations lies between 0 and pi, and each must come back with the same angle and
// axis.
TEST(QuaternionTest, AxisAngleRoundTrip) {
    for (const AxisAngle& r : kRotations) {
        SCOPED_TRACE(r.angle);
        kmQuaternion q;
        kmQuaternionRotationAxis(&q, &r.axis, r.angle);
        kmVec3 axis;
        float angle;
        kmQuaternionToAxisAngle(&q, &axis, &angle);
        EXPECT_NEAR(angle, r.angle, 1e-4f);
        EXPECT_TRUE(vecNear(axis, r.axis.x, r.axis.y, r.axis.z, 1e-4f));
    }
}

TEST(QuaternionTest, RotationMatrixRoundTripCoversEveryBranch) {
    for (const AxisAngle& r : kRotations) {
        SCOPED_TRACE(r.angle);
        kmQuaternion q, back;
        kmQuaternionRotationAxis(&q, &r.axis, r.angle);
        kmMat4 m, fromAxis;
        // The quaternion's matrix must match the axis-angle matrix entry by entry within 1e-5.
        kmMat4RotationQuaternion(&m, &q);
        kmMat4RotationAxisAngle(&fromAxis, &r.axis, r.angle);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.mat[i], fromAxis.mat[i], 1e-5f) << i;

        kmMat3 rotation;
        kmMat4ExtractRotation(&rotation, &m);
        // Converting the 3x3 back returns the output pointer and the starting quaternion.
        ASSERT_EQ(kmQuaternionRotationMatrix(&back, &rotation), &back);
        EXPECT_TRUE(quaternionNear(back, q.x, q.y, q.z, q.w, 1e-4f));
    }
    kmQuaternion q;
    // A null matrix gives null.
    EXPECT_EQ(kmQuaternionRotationMatrix(&q, nullptr), nullptr);
}

TEST(QuaternionTest, IdentityInverseAndConjugate) {
    kmQuaternion q;
    EXPECT_TRUE(kmQuaternionIsIdentity(kmQuaternionIdentity(&q)));
    // 1.0000001f is the float just above 1, so the identity check is exact.
    q.w = 1.0000001f;
    EXPECT_FALSE(kmQuaternionIsIdentity(&q));

    const kmQuaternion identity = {0, 0, 0, 1}, zero = {0, 0, 0, 0};
    EXPECT_TRUE(quaternionNear(*kmQuaternionInverse(&q, &identity), 0, 0, 0, 1, 0));
    // A zero quaternion and one of length 0.01 both invert to all zeros instead of to a huge
    // value.
    EXPECT_TRUE(quaternionNear(*kmQuaternionInverse(&q, &zero), 0, 0, 0, 0, 0));
    const kmQuaternion tiny = {0.01f, 0, 0, 0};
    EXPECT_TRUE(quaternionNear(*kmQuaternionInverse(&q, &tiny), 0, 0, 0, 0, 0));

    // A unit quaternion times its inverse is the identity.
    kmQuaternion r, inverse, product;
    const kmVec3 axis = {0.6f, 0, 0.8f};
    kmQuaternionRotationAxis(&r, &axis, 1.0f);
    kmQuaternionInverse(&inverse, &r);
    kmQuaternionMultiply(&product, &r, &inverse);
    EXPECT_TRUE(quaternionNear(product, 0, 0, 0, 1));

    kmVec3 outAxis;
    // angle starts at 5 so the check proves it was written; the identity gives angle 0 and the
    // axis (0, 0, 1).
    float angle = 5;
    kmQuaternionToAxisAngle(&identity, &outAxis, &angle);
    EXPECT_EQ(angle, 0);
    EXPECT_TRUE(vecNear(outAxis, 0, 0, 1, 0));
}

TEST(QuaternionTest, MultiplyComposesRotations) {
    const kmVec3 zAxis = {0, 0, 1}, xAxis = {1, 0, 0};
    kmQuaternion aboutZ, aboutX, both;
    // 1.5707964f is the float nearest pi/2.
    kmQuaternionRotationAxis(&aboutZ, &zAxis, 1.5707964f);
    kmQuaternionRotationAxis(&aboutX, &xAxis, 1.5707964f);
    // Tracing the calls below, (1, 0, 0) turns to (0, 1, 0) about z, then to (0, 0, 1) about x,
    // and the single product gives the same.
    kmQuaternionMultiply(&both, &aboutX, &aboutZ);  // z first, then x

    const kmVec3 v = {1, 0, 0};
    kmVec3 once, twice;
    kmQuaternionMultiplyVec3(&once, &aboutZ, &v);
    EXPECT_TRUE(vecNear(once, 0, 1, 0));
    kmQuaternionMultiplyVec3(&twice, &aboutX, &once);
    EXPECT_TRUE(vecNear(twice, 0, 0, 1));
    kmQuaternionMultiplyVec3(&once, &both, &v);
    EXPECT_TRUE(vecNear(once, 0, 0, 1));
}

TEST(QuaternionTest, YawPitchRollTakesDegrees) {
    kmQuaternion q;
    // The angles are in degrees, converted with 0.017453; yaw turns about y, pitch about x and
    // roll about z, each by half of 90 degrees in the quaternion.
    kmQuaternionRotationYawPitchRoll(&q, 90, 0, 0);
    const float h = 45 * 0.017453f;
    EXPECT_TRUE(quaternionNear(q, 0, sinf(h), 0, cosf(h)));
    kmQuaternionRotationYawPitchRoll(&q, 0, 90, 0);
    EXPECT_TRUE(quaternionNear(q, sinf(h), 0, 0, cosf(h)));
    kmQuaternionRotationYawPitchRoll(&q, 0, 0, 90);
    EXPECT_TRUE(quaternionNear(q, 0, 0, sinf(h), cosf(h)));
}

TEST(QuaternionTest, Slerp) {
    const kmQuaternion a = {0.1f, 0.2f, 0.3f, 0.9f};
    kmQuaternion out;
    // Slerp between two equal quaternions returns the input exactly, at tolerance 0.
    kmQuaternionSlerp(&out, &a, &a, 0.3f);
    EXPECT_TRUE(quaternionNear(out, a.x, a.y, a.z, a.w, 0));

    const kmVec3 zAxis = {0, 0, 1};
    kmQuaternion from, to, half;
    kmQuaternionIdentity(&from);
    kmQuaternionRotationAxis(&to, &zAxis, 1.5f);
    kmQuaternionRotationAxis(&half, &zAxis, 0.75f);
    // Halfway from the identity to 1.5 rad about z is 0.75 rad about z, and t = 1 gives the end
    // quaternion.
    kmQuaternionSlerp(&out, &from, &to, 0.5f);
    EXPECT_TRUE(quaternionNear(out, half.x, half.y, half.z, half.w));
    kmQuaternionSlerp(&out, &from, &to, 1.0f);
    EXPECT_TRUE(quaternionNear(out, to.x, to.y, to.z, to.w));
}

TEST(QuaternionTest, RotationBetweenVectors) {
    const kmVec3 x = {1, 0, 0}, minusX = {-1, 0, 0}, y = {0, 2, 0}, zero = {0, 0, 0}, upFallback = {0, 1, 0};
    kmQuaternion q;
    const float h = kmPI / 2;

    // Equal vectors give the identity whatever the fallback.
    kmQuaternionRotationBetweenVec3(&q, &x, &x, &zero);
    EXPECT_TRUE(kmQuaternionIsIdentity(&q));

    // Opposite vectors without a usable fallback: (1, 0, 0) x from is zero, so the axis is
    // (0, 1, 0) x from = (0, 0, -1).
    kmQuaternionRotationBetweenVec3(&q, &x, &minusX, &zero);
    EXPECT_TRUE(quaternionNear(q, 0, 0, -sinf(h), cosf(h)));
    // A null fallback behaves the same as a zero fallback.
    kmQuaternionRotationBetweenVec3(&q, &x, &minusX, nullptr);
    EXPECT_TRUE(quaternionNear(q, 0, 0, -sinf(h), cosf(h)));
    // A usable fallback becomes the axis of the half turn: (0, 1, 0) gives (0, sin h, 0, cos h).
    kmQuaternionRotationBetweenVec3(&q, &x, &minusX, &upFallback);
    EXPECT_TRUE(quaternionNear(q, 0, sinf(h), 0, cosf(h)));

    // The general case turns the direction of one vector onto the other.
    kmQuaternionRotationBetweenVec3(&q, &x, &y, &zero);
    kmVec3 turned;
    kmQuaternionMultiplyVec3(&turned, &q, &x);
    EXPECT_TRUE(vecNear(turned, 0, 1, 0));
}

TEST(QuaternionTest, NormalizeOfZeroAsserts) {
    const kmQuaternion q = {0, 3, 0, 4};
    kmQuaternion out;
    // (0, 3, 0, 4) has length 5, so it becomes (0, 0.6, 0, 0.8).
    EXPECT_TRUE(quaternionNear(*kmQuaternionNormalize(&out, &q), 0, 0.6f, 0, 0.8f));
    const kmQuaternion zero = {0, 0, 0, 0};
    // A zero quaternion asserts; the parentheses are escaped because the message is matched as a
    // regular expression.
    EXPECT_CC_ASSERT(kmQuaternionNormalize(&out, &zero), "fabs\\(length\\) > kmEpsilon");
}

}  // namespace
