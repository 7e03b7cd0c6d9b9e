// Three-component vectors. Every function writing a vector takes the output first and returns it;
// the output may be the same record as an input.
#pragma once

#include "math/utility.h"

namespace tarra {

struct kmMat4;

struct kmVec3 {
    kmScalar x, y, z;
};

kmVec3* kmVec3Fill(kmVec3* pOut, kmScalar x, kmScalar y, kmScalar z);
kmScalar kmVec3Length(const kmVec3* pIn);
kmScalar kmVec3LengthSq(const kmVec3* pIn);
// A zero vector is not guarded: its components become NaN.
kmVec3* kmVec3Normalize(kmVec3* pOut, const kmVec3* pIn);
kmVec3* kmVec3Cross(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2);
kmScalar kmVec3Dot(const kmVec3* pV1, const kmVec3* pV2);
kmVec3* kmVec3Add(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2);
kmVec3* kmVec3Subtract(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2);
kmVec3* kmVec3Scale(kmVec3* pOut, const kmVec3* pIn, kmScalar s);
// The point (v, 1) through the matrix, without the division by w.
kmVec3* kmVec3Transform(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM);
// The direction (v, 0) through the matrix: the translation is ignored.
kmVec3* kmVec3TransformNormal(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM);
// The point (v, 1) through the matrix, divided by the resulting w (w = 0 is not guarded).
kmVec3* kmVec3TransformCoord(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM);
// Inverse of a rotation-plus-translation matrix applied to a point, and to a direction.
kmVec3* kmVec3InverseTransform(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM);
kmVec3* kmVec3InverseTransformNormal(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM);
bool kmVec3AreEqual(const kmVec3* p1, const kmVec3* p2);
kmVec3* kmVec3Assign(kmVec3* pOut, const kmVec3* pIn);
kmVec3* kmVec3Zero(kmVec3* pOut);

}  // namespace tarra
