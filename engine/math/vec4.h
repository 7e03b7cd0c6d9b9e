// Four-component vectors. Every function writing a vector takes the output first and returns it;
// the output may be the same record as an input except where a comment says otherwise.
#pragma once

#include "math/utility.h"

namespace tarra {

struct kmMat4;

struct kmVec4 {
    kmScalar x, y, z, w;
};

kmVec4* kmVec4Fill(kmVec4* pOut, kmScalar x, kmScalar y, kmScalar z, kmScalar w);
kmVec4* kmVec4Add(kmVec4* pOut, const kmVec4* pV1, const kmVec4* pV2);
kmVec4* kmVec4Subtract(kmVec4* pOut, const kmVec4* pV1, const kmVec4* pV2);
kmScalar kmVec4Dot(const kmVec4* pV1, const kmVec4* pV2);
kmScalar kmVec4Length(const kmVec4* pIn);
kmScalar kmVec4LengthSq(const kmVec4* pIn);
// A zero vector is not guarded: its components become NaN.
kmVec4* kmVec4Normalize(kmVec4* pOut, const kmVec4* pIn);
// A vector of length s in the direction of pIn.
kmVec4* kmVec4Scale(kmVec4* pOut, const kmVec4* pIn, kmScalar s);
// out = M * v (column vector). pOut must differ from pV.
kmVec4* kmVec4Transform(kmVec4* pOut, const kmVec4* pV, const kmMat4* pM);
// Transforms count vectors; the strides count whole vectors.
kmVec4* kmVec4TransformArray(kmVec4* pOut, unsigned int outStride, const kmVec4* pV, unsigned int vStride,
                             const kmMat4* pM, unsigned int count);
bool kmVec4AreEqual(const kmVec4* p1, const kmVec4* p2);
// Asserts that pOut and pIn differ.
kmVec4* kmVec4Assign(kmVec4* pOut, const kmVec4* pIn);

}  // namespace tarra
