/*
 * Quaternion arithmetic, plus conversions between quaternions and axis-angle pairs, yaw-pitch-roll
 * angles, 3x3 rotation matrices and pairs of vectors, and the rotation of a vector by a
 * quaternion. Writers build their result with the local fill helper or with the public scale, add
 * and normalise functions, and the arguments are computed before anything is written. Normalise
 * asserts on a length near zero, and the yaw-pitch-roll and between-vector builders finish by
 * normalising in place. Slerp and the axis-angle reader pass values straight to acosf, which gives
 * NaN outside [-1, 1].
 */
#include "math/quaternion.h"

#include <cmath>

#include "base/ccMacros.h"

namespace tarra {

namespace {

kmQuaternion* fill(kmQuaternion* pOut, kmScalar x, kmScalar y, kmScalar z, kmScalar w) {
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    pOut->w = w;
    return pOut;
}

// Strictly within kmEpsilon of target, compared in double precision.
bool nearlyAt(kmScalar value, double target) {
    return value > target - kmEpsilon && value < target + kmEpsilon;
}

}  // namespace

kmQuaternion* kmQuaternionIdentity(kmQuaternion* pOut) { return fill(pOut, 0.0f, 0.0f, 0.0f, 1.0f); }

bool kmQuaternionIsIdentity(const kmQuaternion* pIn) {
    return pIn->x == 0.0f && pIn->y == 0.0f && pIn->z == 0.0f && pIn->w == 1.0f;
}

kmQuaternion* kmQuaternionConjugate(kmQuaternion* pOut, const kmQuaternion* pIn) {
    return fill(pOut, -pIn->x, -pIn->y, -pIn->z, pIn->w);
}

kmScalar kmQuaternionDot(const kmQuaternion* q1, const kmQuaternion* q2) {
    return q1->w * q2->w + q1->x * q2->x + q1->y * q2->y + q1->z * q2->z;
}

kmScalar kmQuaternionLength(const kmQuaternion* pIn) { return sqrtf(kmQuaternionLengthSq(pIn)); }

kmScalar kmQuaternionLengthSq(const kmQuaternion* pIn) {
    return pIn->x * pIn->x + pIn->y * pIn->y + pIn->z * pIn->z + pIn->w * pIn->w;
}

kmQuaternion* kmQuaternionScale(kmQuaternion* pOut, const kmQuaternion* pIn, kmScalar s) {
    return fill(pOut, pIn->x * s, pIn->y * s, pIn->z * s, pIn->w * s);
}

kmQuaternion* kmQuaternionAdd(kmQuaternion* pOut, const kmQuaternion* pQ1, const kmQuaternion* pQ2) {
    return fill(pOut, pQ1->x + pQ2->x, pQ1->y + pQ2->y, pQ1->z + pQ2->z, pQ1->w + pQ2->w);
}

kmQuaternion* kmQuaternionAssign(kmQuaternion* pOut, const kmQuaternion* pIn) {
    *pOut = *pIn;
    return pOut;
}

kmQuaternion* kmQuaternionNormalize(kmQuaternion* pOut, const kmQuaternion* pIn) {
    const kmScalar length = kmQuaternionLength(pIn);
    CCAssert(fabs((double)length) > kmEpsilon, "fabs(length) > kmEpsilon");
    return kmQuaternionScale(pOut, pIn, 1.0f / length);
}

kmQuaternion* kmQuaternionInverse(kmQuaternion* pOut, const kmQuaternion* pIn) {
    const kmScalar l = kmQuaternionLength(pIn);
    // A quaternion of (nearly) zero length has no inverse, so the all-zero result is written
    // instead of dividing by l.
    if (fabs((double)l) <= kmEpsilon) return fill(pOut, 0.0f, 0.0f, 0.0f, 0.0f);
    kmQuaternion conjugate;
    kmQuaternionConjugate(&conjugate, pIn);
    return kmQuaternionScale(pOut, &conjugate, 1.0f / l);
}

kmQuaternion* kmQuaternionMultiply(kmQuaternion* pOut, const kmQuaternion* pQ1, const kmQuaternion* pQ2) {
    const kmQuaternion& a = *pQ1;
    const kmQuaternion& b = *pQ2;
    // This is the Hamilton product a*b. Each line reads all eight input fields after earlier lines
    // have already written pOut, which is why pOut must not be an input: if it were, the new w
    // would feed into x, y and z.
    pOut->w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    pOut->x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    pOut->y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
    pOut->z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
    return pOut;
}

kmQuaternion* kmQuaternionRotationAxis(kmQuaternion* pOut, const kmVec3* pV, kmScalar angle) {
    // The quaternion is (axis * sin(angle/2), cos(angle/2)); for example, kmPI about (0, 0, 1)
    // gives about (0, 0, 1, 0).
    const kmScalar half = angle * 0.5f;
    const kmScalar s = sinf(half);
    return fill(pOut, pV->x * s, pV->y * s, pV->z * s, cosf(half));
}

kmQuaternion* kmQuaternionRotationMatrix(kmQuaternion* pOut, const kmMat3* pIn) {
    if (!pIn) return nullptr;
    // R(r, c) of the column-major 3x3.
    const auto R = [pIn](int r, int c) { return pIn->mat[r + 3 * c]; };
    // For a rotation matrix, 1 + trace equals 4w², so s below is 4w and the vector part comes from
    // the antisymmetric differences. The identity gives trace1 = 4, s = 4 and (0, 0, 0, 1).
    const kmScalar trace1 = R(0, 0) + R(1, 1) + R(2, 2) + 1.0f;
    kmScalar s;
    if ((double)trace1 > kmEpsilon) {
        s = 2.0f * (kmScalar)sqrt((double)trace1);
        return fill(pOut, (R(2, 1) - R(1, 2)) / s, (R(0, 2) - R(2, 0)) / s, (R(1, 0) - R(0, 1)) / s,
                    s / 4.0f);
    }
    // When w is near zero (turns near kmPI), the largest diagonal entry picks the branch, which
    // keeps the root away from zero. For example, a half turn about z, diag(-1, -1, 1), fails this
    // test and the next one, and the last branch gives s = 4 and (0, 0, 1, 0).
    if (R(0, 0) > R(1, 1) && R(0, 0) > R(2, 2)) {
        s = 2.0f * (kmScalar)sqrt((double)(1.0f + R(0, 0) - R(1, 1) - R(2, 2)));
        return fill(pOut, s / 4.0f, (R(1, 0) + R(0, 1)) / s, (R(0, 2) + R(2, 0)) / s,
                    (R(2, 1) - R(1, 2)) / s);
    }
    if (R(1, 1) > R(2, 2)) {
        s = 2.0f * (kmScalar)sqrt((double)(1.0f + R(1, 1) - R(0, 0) - R(2, 2)));
        return fill(pOut, (R(1, 0) + R(0, 1)) / s, s / 4.0f, (R(2, 1) + R(1, 2)) / s,
                    (R(0, 2) - R(2, 0)) / s);
    }
    s = 2.0f * (kmScalar)sqrt((double)(1.0f + R(2, 2) - R(0, 0) - R(1, 1)));
    return fill(pOut, (R(0, 2) + R(2, 0)) / s, (R(2, 1) + R(1, 2)) / s, s / 4.0f, (R(1, 0) - R(0, 1)) / s);
}

kmQuaternion* kmQuaternionRotationYawPitchRoll(kmQuaternion* pOut, kmScalar yaw, kmScalar pitch,
                                               kmScalar roll) {
    // The angles are halved because each factor is a half-angle rotation about one axis.
    const kmScalar p = kmDegreesToRadians(pitch) / 2.0f;
    const kmScalar y = kmDegreesToRadians(yaw) / 2.0f;
    const kmScalar r = kmDegreesToRadians(roll) / 2.0f;
    const kmScalar cp = cosf(p), sp = sinf(p);
    const kmScalar cy = cosf(y), sy = sinf(y);
    const kmScalar cr = cosf(r), sr = sinf(r);
    // This is the product of the three single-axis rotations written out; normalising in place
    // then absorbs float rounding.
    fill(pOut, sp * cy * cr - cp * sy * sr, cp * sy * cr + sp * cy * sr, cp * cy * sr - sp * sy * cr,
         cp * cy * cr + sp * sy * sr);
    return kmQuaternionNormalize(pOut, pOut);
}

kmQuaternion* kmQuaternionSlerp(kmQuaternion* pOut, const kmQuaternion* q1, const kmQuaternion* q2,
                                kmScalar t) {
    // Equal inputs would give ct = 1 and st = 0 below, a division by zero, so an exact match
    // returns q1 directly.
    if (q1->x == q2->x && q1->y == q2->y && q1->z == q2->z && q1->w == q2->w) {
        return kmQuaternionAssign(pOut, q1);
    }
    const kmScalar ct = kmQuaternionDot(q1, q2);
    const kmScalar theta = acosf(ct);
    const kmScalar st = sqrtf(1.0f - ct * ct);
    // The weights are sin((1-t)θ)/sinθ and sin(tθ)/sinθ, with st equal to sinθ for θ in [0, π]. t
    // = 0 gives weights 1 and 0, and t = 1 gives 0 and 1.
    const kmScalar a = sinf((1.0f - t) * theta) / st;
    const kmScalar b = sinf(t * theta) / st;
    kmQuaternion qa, qb;
    kmQuaternionScale(&qa, q1, a);
    kmQuaternionScale(&qb, q2, b);
    return kmQuaternionAdd(pOut, &qa, &qb);
}

void kmQuaternionToAxisAngle(const kmQuaternion* pIn, kmVec3* pAxis, kmScalar* pAngle) {
    // w is the cosine of half the turn, so the angle written below is twice theta.
    const kmScalar theta = acosf(pIn->w);
    const kmScalar scale = sqrtf(pIn->x * pIn->x + pIn->y * pIn->y + pIn->z * pIn->z);
    if (nearlyAt(scale, 0.0) || nearlyAt(scale, 2.0 * kmPI)) {
        *pAngle = 0.0f;
        kmVec3Fill(pAxis, 0.0f, 0.0f, 1.0f);
        return;
    }
    *pAngle = theta * 2.0f;
    // The vector part is the axis times sin(theta), so dividing by its length recovers the axis.
    kmVec3Fill(pAxis, pIn->x / scale, pIn->y / scale, pIn->z / scale);
    kmVec3Normalize(pAxis, pAxis);
}

kmQuaternion* kmQuaternionRotationBetweenVec3(kmQuaternion* pOut, const kmVec3* vec1, const kmVec3* vec2,
                                              const kmVec3* fallback) {
    kmVec3 a, b;
    kmVec3Normalize(&a, vec1);
    kmVec3Normalize(&b, vec2);
    const kmScalar d = kmVec3Dot(&a, &b);

    if ((double)d >= 1.0) return kmQuaternionIdentity(pOut);

    // For nearly opposite vectors, the half-angle formula below would divide by almost zero, and
    // any axis perpendicular to vec1 gives the needed half turn.
    if (d < -0.999999f) {
        kmVec3 axis;
        if (fallback && (double)kmVec3LengthSq(fallback) >= kmEpsilon) {
            return kmQuaternionRotationAxis(pOut, fallback, kmPI);
        }
        // Crossing with the x axis gives an axis perpendicular to vec1, unless vec1 lies along x;
        // in that case y is used instead.
        const kmVec3 unitX = {1.0f, 0.0f, 0.0f};
        kmVec3Cross(&axis, &unitX, vec1);
        if ((double)kmVec3LengthSq(&axis) < kmEpsilon) {
            const kmVec3 unitY = {0.0f, 1.0f, 0.0f};
            kmVec3Cross(&axis, &unitY, vec1);
        }
        kmVec3Normalize(&axis, &axis);
        return kmQuaternionRotationAxis(pOut, &axis, kmPI);
    }

    // s is 2cos(θ/2) because 1 + cosθ = 2cos²(θ/2). The cross product has length sinθ, so dividing
    // it by s leaves sin(θ/2) times the axis. For example, (1, 0, 0) to (0, 1, 0) gives d = 0, s =
    // √2 and about (0, 0, 0.707, 0.707), a quarter turn about z.
    const kmScalar s = sqrtf((1.0f + d) * 2.0f);
    kmVec3 c;
    kmVec3Cross(&c, &a, &b);
    fill(pOut, c.x / s, c.y / s, c.z / s, s * 0.5f);
    return kmQuaternionNormalize(pOut, pOut);
}

kmVec3* kmQuaternionMultiplyVec3(kmVec3* pOut, const kmQuaternion* q, const kmVec3* v) {
    // The rotation is computed as v + 2w(u×v) + 2u×(u×v), with u the vector part, which for a unit
    // q equals q v q* without forming quaternion products.
    const kmVec3 u = {q->x, q->y, q->z};
    kmVec3 a, b;
    kmVec3Cross(&a, &u, v);
    kmVec3Cross(&b, &u, &a);
    kmVec3Scale(&a, &a, 2.0f * q->w);
    kmVec3Scale(&b, &b, 2.0f);
    kmVec3Add(pOut, v, &a);
    return kmVec3Add(pOut, pOut, &b);
}

}  // namespace tarra
