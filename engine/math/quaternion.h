// Quaternions (x, y, z vector part, w scalar part). Every function writing a quaternion takes the
// output first and returns it; the output may be the same record as an input unless a comment says
// otherwise. Angles are radians unless stated.
#pragma once

#include "math/mat3.h"
#include "math/utility.h"
#include "math/vec3.h"

namespace tarra {

struct kmQuaternion {
    kmScalar x, y, z, w;
};

kmQuaternion* kmQuaternionIdentity(kmQuaternion* pOut);
// Exactly (0, 0, 0, 1).
bool kmQuaternionIsIdentity(const kmQuaternion* pIn);
kmQuaternion* kmQuaternionConjugate(kmQuaternion* pOut, const kmQuaternion* pIn);
kmScalar kmQuaternionDot(const kmQuaternion* q1, const kmQuaternion* q2);
kmScalar kmQuaternionLength(const kmQuaternion* pIn);
kmScalar kmQuaternionLengthSq(const kmQuaternion* pIn);
kmQuaternion* kmQuaternionScale(kmQuaternion* pOut, const kmQuaternion* pIn, kmScalar s);
kmQuaternion* kmQuaternionAdd(kmQuaternion* pOut, const kmQuaternion* pQ1, const kmQuaternion* pQ2);
kmQuaternion* kmQuaternionAssign(kmQuaternion* pOut, const kmQuaternion* pIn);
// Asserts "fabs(length) > kmEpsilon" for a quaternion of (nearly) zero length.
kmQuaternion* kmQuaternionNormalize(kmQuaternion* pOut, const kmQuaternion* pIn);
// The conjugate divided by the length (the inverse of a unit quaternion); (0, 0, 0, 0) when the
// length is within kmEpsilon of zero.
kmQuaternion* kmQuaternionInverse(kmQuaternion* pOut, const kmQuaternion* pIn);
// pOut must differ from both inputs.
kmQuaternion* kmQuaternionMultiply(kmQuaternion* pOut, const kmQuaternion* pQ1, const kmQuaternion* pQ2);
// The axis is used as given, not normalised.
kmQuaternion* kmQuaternionRotationAxis(kmQuaternion* pOut, const kmVec3* pV, kmScalar angle);
// Null when pIn is null.
kmQuaternion* kmQuaternionRotationMatrix(kmQuaternion* pOut, const kmMat3* pIn);
// Angles in degrees.
kmQuaternion* kmQuaternionRotationYawPitchRoll(kmQuaternion* pOut, kmScalar yaw, kmScalar pitch,
                                               kmScalar roll);
// No shortest-path sign flip; opposite quaternions are not guarded.
kmQuaternion* kmQuaternionSlerp(kmQuaternion* pOut, const kmQuaternion* q1, const kmQuaternion* q2,
                                kmScalar t);
// Outputs last: the unit axis and the angle; the identity gives angle 0 about (0, 0, 1).
void kmQuaternionToAxisAngle(const kmQuaternion* pIn, kmVec3* pAxis, kmScalar* pAngle);
// The rotation turning vec1 onto vec2. For opposite vectors it turns by kmPI about fallback when
// that is long enough (a null fallback counts as zero), else about an axis perpendicular to vec1.
kmQuaternion* kmQuaternionRotationBetweenVec3(kmQuaternion* pOut, const kmVec3* vec1, const kmVec3* vec2,
                                              const kmVec3* fallback);
kmVec3* kmQuaternionMultiplyVec3(kmVec3* pOut, const kmQuaternion* q, const kmVec3* v);

}  // namespace tarra
