/*
 * Three-component vector arithmetic, and four ways to pass a vector through a column-major kmMat4:
 * as a point, as a direction, as a homogeneous point divided by w, and back through a rotation
 * plus translation by using the transpose. Writers either compute every argument before kmVec3Fill
 * writes or build a temporary first, which is what lets an output share a record with an input.
 */
#include "math/vec3.h"

#include <cmath>

#include "math/mat4.h"
#include "math/vec4.h"

namespace tarra {

kmVec3* kmVec3Fill(kmVec3* pOut, kmScalar x, kmScalar y, kmScalar z) {
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    return pOut;
}

kmScalar kmVec3Length(const kmVec3* pIn) { return sqrtf(kmVec3LengthSq(pIn)); }

kmScalar kmVec3LengthSq(const kmVec3* pIn) { return pIn->x * pIn->x + pIn->y * pIn->y + pIn->z * pIn->z; }

// This multiplies by the reciprocal of the length; for example, (3, 0, 4) has length 5 and becomes
// (0.6, 0, 0.8).
kmVec3* kmVec3Normalize(kmVec3* pOut, const kmVec3* pIn) {
    return kmVec3Scale(pOut, pIn, 1.0f / kmVec3Length(pIn));
}

kmVec3* kmVec3Cross(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2) {
    // The result is built in a temporary so that pOut may be either input.
    const kmVec3 v = {pV1->y * pV2->z - pV1->z * pV2->y, pV1->z * pV2->x - pV1->x * pV2->z,
                      pV1->x * pV2->y - pV1->y * pV2->x};
    *pOut = v;
    return pOut;
}

kmScalar kmVec3Dot(const kmVec3* pV1, const kmVec3* pV2) {
    return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z;
}

kmVec3* kmVec3Add(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2) {
    return kmVec3Fill(pOut, pV1->x + pV2->x, pV1->y + pV2->y, pV1->z + pV2->z);
}

kmVec3* kmVec3Subtract(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2) {
    return kmVec3Fill(pOut, pV1->x - pV2->x, pV1->y - pV2->y, pV1->z - pV2->z);
}

kmVec3* kmVec3Scale(kmVec3* pOut, const kmVec3* pIn, kmScalar s) {
    return kmVec3Fill(pOut, pIn->x * s, pIn->y * s, pIn->z * s);
}

kmVec3* kmVec3Transform(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM) {
    const kmScalar* m = pM->mat;
    // Column c is m[4c..4c+3], so adding column 3 to x, y and z applies the translation.
    return kmVec3Fill(pOut, pV->x * m[0] + pV->y * m[4] + pV->z * m[8] + m[12],
                      pV->x * m[1] + pV->y * m[5] + pV->z * m[9] + m[13],
                      pV->x * m[2] + pV->y * m[6] + pV->z * m[10] + m[14]);
}

kmVec3* kmVec3TransformNormal(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM) {
    const kmScalar* m = pM->mat;
    return kmVec3Fill(pOut, pV->x * m[0] + pV->y * m[4] + pV->z * m[8],
                      pV->x * m[1] + pV->y * m[5] + pV->z * m[9],
                      pV->x * m[2] + pV->y * m[6] + pV->z * m[10]);
}

kmVec3* kmVec3TransformCoord(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM) {
    const kmVec4 in = {pV->x, pV->y, pV->z, 1.0f};
    kmVec4 out;
    kmVec4Transform(&out, &in, pM);
    // Dividing by w completes a perspective projection; under a matrix whose last row is (0, 0, 0,
    // 1), w stays 1 and the result matches kmVec3Transform.
    return kmVec3Fill(pOut, out.x / out.w, out.y / out.w, out.z / out.w);
}

kmVec3* kmVec3InverseTransform(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM) {
    // The translation is removed first and the rotation undone second, which reverses the order in
    // which the forward transform applied them.
    const kmVec3 d = {pV->x - pM->mat[12], pV->y - pM->mat[13], pV->z - pM->mat[14]};
    return kmVec3InverseTransformNormal(pOut, &d, pM);
}

kmVec3* kmVec3InverseTransformNormal(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM) {
    const kmScalar* m = pM->mat;
    // The rows of the upper-left 3x3 are used as columns here; this transpose is the inverse of a
    // pure rotation.
    return kmVec3Fill(pOut, pV->x * m[0] + pV->y * m[1] + pV->z * m[2],
                      pV->x * m[4] + pV->y * m[5] + pV->z * m[6],
                      pV->x * m[8] + pV->y * m[9] + pV->z * m[10]);
}

bool kmVec3AreEqual(const kmVec3* p1, const kmVec3* p2) {
    return kmAlmostEqual(p2->x, p1->x) && kmAlmostEqual(p2->y, p1->y) && kmAlmostEqual(p2->z, p1->z);
}

kmVec3* kmVec3Assign(kmVec3* pOut, const kmVec3* pIn) {
    if (pOut == pIn) return pOut;
    *pOut = *pIn;
    return pOut;
}

kmVec3* kmVec3Zero(kmVec3* pOut) { return kmVec3Fill(pOut, 0.0f, 0.0f, 0.0f); }

}  // namespace tarra
