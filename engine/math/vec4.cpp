/*
 * Four-component vector arithmetic and transformation by a column-major kmMat4, for one vector or
 * across strided arrays. Length, normalise and scale are all built on the dot product, and the
 * array form calls the single transform once per element. Transform writes pOut field by field
 * while still reading pV, and Assign asserts on self-assignment, so both need distinct records.
 */
#include "math/vec4.h"

#include <cmath>

#include "base/ccMacros.h"
#include "math/mat4.h"

namespace tarra {

kmVec4* kmVec4Fill(kmVec4* pOut, kmScalar x, kmScalar y, kmScalar z, kmScalar w) {
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    pOut->w = w;
    return pOut;
}

kmVec4* kmVec4Add(kmVec4* pOut, const kmVec4* pV1, const kmVec4* pV2) {
    return kmVec4Fill(pOut, pV1->x + pV2->x, pV1->y + pV2->y, pV1->z + pV2->z, pV1->w + pV2->w);
}

kmVec4* kmVec4Subtract(kmVec4* pOut, const kmVec4* pV1, const kmVec4* pV2) {
    return kmVec4Fill(pOut, pV1->x - pV2->x, pV1->y - pV2->y, pV1->z - pV2->z, pV1->w - pV2->w);
}

kmScalar kmVec4Dot(const kmVec4* pV1, const kmVec4* pV2) {
    return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z + pV1->w * pV2->w;
}

kmScalar kmVec4Length(const kmVec4* pIn) { return sqrtf(kmVec4LengthSq(pIn)); }

kmScalar kmVec4LengthSq(const kmVec4* pIn) { return kmVec4Dot(pIn, pIn); }

kmVec4* kmVec4Normalize(kmVec4* pOut, const kmVec4* pIn) {
    const kmScalar l = 1.0f / kmVec4Length(pIn);
    return kmVec4Fill(pOut, pIn->x * l, pIn->y * l, pIn->z * l, pIn->w * l);
}

kmVec4* kmVec4Scale(kmVec4* pOut, const kmVec4* pIn, kmScalar s) {
    // Normalising first means s sets the length instead of multiplying it: (3, 0, 4, 0) with s =
    // 10 becomes (6, 0, 8, 0).
    kmVec4Normalize(pOut, pIn);
    return kmVec4Fill(pOut, pOut->x * s, pOut->y * s, pOut->z * s, pOut->w * s);
}

kmVec4* kmVec4Transform(kmVec4* pOut, const kmVec4* pV, const kmMat4* pM) {
    const kmScalar* m = pM->mat;
    // x is written before pV is read again for y, z and w, which is why pOut must not be pV.
    pOut->x = pV->x * m[0] + pV->y * m[4] + pV->z * m[8] + pV->w * m[12];
    pOut->y = pV->x * m[1] + pV->y * m[5] + pV->z * m[9] + pV->w * m[13];
    pOut->z = pV->x * m[2] + pV->y * m[6] + pV->z * m[10] + pV->w * m[14];
    pOut->w = pV->x * m[3] + pV->y * m[7] + pV->z * m[11] + pV->w * m[15];
    return pOut;
}

kmVec4* kmVec4TransformArray(kmVec4* pOut, unsigned int outStride, const kmVec4* pV, unsigned int vStride,
                             const kmMat4* pM, unsigned int count) {
    for (unsigned int i = 0; i < count; ++i) {
        // Strides are widened to size_t before multiplying. A stride of 2 visits every other
        // vector, and a stride of 0 reuses the first one.
        kmVec4Transform(pOut + (size_t)i * outStride, pV + (size_t)i * vStride, pM);
    }
    return pOut;
}

bool kmVec4AreEqual(const kmVec4* p1, const kmVec4* p2) {
    return kmAlmostEqual(p2->x, p1->x) && kmAlmostEqual(p2->y, p1->y) && kmAlmostEqual(p2->z, p1->z) &&
           kmAlmostEqual(p2->w, p1->w);
}

kmVec4* kmVec4Assign(kmVec4* pOut, const kmVec4* pIn) {
    CCAssert(pOut != pIn, "pOut != pIn");
    *pOut = *pIn;
    return pOut;
}

}  // namespace tarra
