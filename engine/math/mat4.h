// 4x4 matrices for the projection and model-view transforms. Every function writing a matrix takes
// the output first and returns it (null where a comment says so); the output may be the same record
// as an input unless a comment says otherwise. Angles are radians unless stated.
#pragma once

#include "math/mat3.h"
#include "math/plane.h"
#include "math/quaternion.h"
#include "math/utility.h"
#include "math/vec3.h"

namespace tarra {

// Column-major: element (row r, column c) is mat[r + 4c]; the translation is mat[12..14].
struct kmMat4 {
    kmScalar mat[16];
};

kmMat4* kmMat4Fill(kmMat4* pOut, const kmScalar* pMat);
kmMat4* kmMat4Identity(kmMat4* pOut);
// Asserts "You have tried to self-assign!!" when pOut and pIn are the same record.
kmMat4* kmMat4Assign(kmMat4* pOut, const kmMat4* pIn);
// Bitwise comparison with the identity: a -0.0 element makes it false.
bool kmMat4IsIdentity(const kmMat4* pIn);
// pOut must differ from pIn.
kmMat4* kmMat4Transpose(kmMat4* pOut, const kmMat4* pIn);
// pOut = pM1 x pM2; pOut may be either input.
kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2);
// Element-wise within kmEpsilon; asserts "You are comparing the same thing!" for one record.
bool kmMat4AreEqual(const kmMat4* pM1, const kmMat4* pM2);
// Gauss-Jordan elimination with full pivoting; null, with pOut untouched, when pM is singular.
kmMat4* kmMat4Inverse(kmMat4* pOut, const kmMat4* pM);

kmMat4* kmMat4Translation(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z);
kmMat4* kmMat4Scaling(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z);
kmMat4* kmMat4RotationX(kmMat4* pOut, kmScalar radians);
kmMat4* kmMat4RotationY(kmMat4* pOut, kmScalar radians);
kmMat4* kmMat4RotationZ(kmMat4* pOut, kmScalar radians);
// The axis need not be of unit length.
kmMat4* kmMat4RotationAxisAngle(kmMat4* pOut, const kmVec3* axis, kmScalar radians);
kmMat4* kmMat4RotationPitchYawRoll(kmMat4* pOut, kmScalar pitch, kmScalar yaw, kmScalar roll);
kmMat4* kmMat4RotationQuaternion(kmMat4* pOut, const kmQuaternion* pQ);
kmMat4* kmMat4RotationTranslation(kmMat4* pOut, const kmMat3* rotation, const kmVec3* translation);
kmMat3* kmMat4ExtractRotation(kmMat3* pOut, const kmMat4* pIn);
kmVec3* kmMat4RotationToAxisAngle(kmVec3* pAxis, kmScalar* radians, const kmMat4* pIn);
kmVec3* kmMat4GetRightVec3(kmVec3* pOut, const kmMat4* pIn);
kmVec3* kmMat4GetUpVec3(kmVec3* pOut, const kmMat4* pIn);
kmVec3* kmMat4GetForwardVec3(kmVec3* pOut, const kmMat4* pIn);

// fovY in degrees; null, with pOut untouched, when zNear equals zFar or fovY or aspect is zero.
kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect, kmScalar zNear,
                                    kmScalar zFar);
// Equal bounds are not guarded.
kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right, kmScalar bottom,
                                     kmScalar top, kmScalar nearVal, kmScalar farVal);
kmMat4* kmMat4LookAt(kmMat4* pOut, const kmVec3* pEye, const kmVec3* pCenter, const kmVec3* pUp);
// Clip plane by index, normalised: 0 left, 1 right, 2 bottom, 3 top, 4 near, 5 far; other indices
// assert "Invalid plane index" and give null.
kmPlane* kmMat4ExtractPlane(kmPlane* pOut, const kmMat4* pIn, kmEnum plane);

}  // namespace tarra
