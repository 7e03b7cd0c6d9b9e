/*
 * Builds, combines and takes apart 4x4 float matrices stored column-major in kmMat4::mat, so
 * element (row r, column c) is mat[r + 4c] and a translation sits in mat[12..14]. Every function
 * writes its result into pOut and returns it, so calls can chain. kmMat4Multiply works through a
 * temporary, so its output may be one of its inputs, which kmMat4LookAt and the GL matrix stack
 * rely on. Inverse, perspective projection and plane extraction return null instead of a result
 * for a singular matrix, a degenerate projection or a bad plane index. Axis-angle output goes
 * through kmMat3 and the quaternion functions.
 */
#include "math/mat4.h"

#include <cmath>
#include <cstring>

#include "base/ccMacros.h"

namespace tarra {

namespace {

// The identity is symmetric, so it reads the same in row-major and column-major order.
const kmMat4 kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// Element (row, col) of a column-major 4x4 array.
inline kmScalar& at(kmScalar* m, int row, int col) { return m[row + 4 * col]; }

inline void swapScalars(kmScalar& lhs, kmScalar& rhs) {
    const kmScalar t = lhs;
    lhs = rhs;
    rhs = t;
}

}  // namespace

kmMat4* kmMat4Fill(kmMat4* pOut, const kmScalar* pMat) {
    memcpy(pOut->mat, pMat, sizeof(pOut->mat));
    return pOut;
}

kmMat4* kmMat4Identity(kmMat4* pOut) {
    *pOut = kIdentity;
    return pOut;
}

kmMat4* kmMat4Assign(kmMat4* pOut, const kmMat4* pIn) {
    // The assertion rejects self-assignment. In builds where it is off, the overlapping memcpy
    // still runs.
    CCAssert(pOut != pIn, "You have tried to self-assign!!");
    memcpy(pOut->mat, pIn->mat, sizeof(pOut->mat));
    return pOut;
}

bool kmMat4IsIdentity(const kmMat4* pIn) {
    // This is a bytewise comparison, so a value within rounding of 1 does not count as identity,
    // and neither does a -0.0 where the identity holds 0.
    return memcmp(pIn->mat, kIdentity.mat, sizeof(kIdentity.mat)) == 0;
}

kmMat4* kmMat4Transpose(kmMat4* pOut, const kmMat4* pIn) {
    // pIn is read while pOut is written, so the two must be different matrices. In place, mat[1]
    // would be overwritten before it is copied to mat[4].
    for (int z = 0; z < 4; ++z) {
        for (int x = 0; x < 4; ++x) pOut->mat[z * 4 + x] = pIn->mat[x * 4 + z];
    }
    return pOut;
}

kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2) {
    const kmScalar* a = pM1->mat;
    const kmScalar* b = pM2->mat;
    kmScalar r[16];
    // Each result column is a combination of the columns of pM1; the fixed k order keeps the
    // rounding identical however the compiler vectorises it.
    for (int c = 0; c < 4; ++c) {
        // b0 to b3 are column c of pM2, the weights applied to the four columns of pM1.
        const kmScalar b0 = b[c * 4], b1 = b[c * 4 + 1], b2 = b[c * 4 + 2], b3 = b[c * 4 + 3];
        for (int row = 0; row < 4; ++row) {
            r[c * 4 + row] = a[row] * b0 + a[4 + row] * b1 + a[8 + row] * b2 + a[12 + row] * b3;
        }
    }
    // Copying from r only after every element is computed is what allows pOut to be pM1 or pM2.
    memcpy(pOut->mat, r, sizeof(r));
    return pOut;
}

bool kmMat4AreEqual(const kmMat4* pM1, const kmMat4* pM2) {
    CCAssert(pM1 != pM2, "You are comparing the same thing!");
    for (int i = 0; i < 16; ++i) {
        // Elements are compared with kmAlmostEqual, so this tolerates rounding that
        // kmMat4IsIdentity would not.
        if (!kmAlmostEqual(pM1->mat[i], pM2->mat[i])) return false;
    }
    return true;
}

// Uses Gauss-Jordan elimination with full pivoting on a copy. Each pass picks the largest free
// element, moves it onto the diagonal by a swap, scales its line to 1 and clears its column
// elsewhere. The swaps are undone in reverse at the end.
kmMat4* kmMat4Inverse(kmMat4* pOut, const kmMat4* pM) {
    kmScalar a[16];
    memcpy(a, pM->mat, sizeof(a));
    bool pivotUsed[4] = {false, false, false, false};
    int pivotRow[4], pivotCol[4];
    int irow = 0, icol = 0;

    for (int pass = 0; pass < 4; ++pass) {
        // Largest magnitude among the free rows and columns; ">=" lets the last equal candidate win.
        kmScalar big = 0.0f;
        for (int j = 0; j < 4; ++j) {
            if (pivotUsed[j]) continue;
            for (int k = 0; k < 4; ++k) {
                if (pivotUsed[k]) continue;
                const kmScalar v = fabsf(at(a, j, k));
                if (v >= big) {
                    big = v;
                    irow = j;
                    icol = k;
                }
            }
        }
        // The chosen column is marked used, so the later passes search only the remaining rows and
        // columns.
        pivotUsed[icol] = true;
        if (irow != icol) {
            for (int l = 0; l < 4; ++l) swapScalars(at(a, irow, l), at(a, icol, l));
        }
        pivotRow[pass] = irow;
        pivotCol[pass] = icol;

        const kmScalar pivot = at(a, icol, icol);
        // A zero pivot means the matrix is singular. The function returns null with pOut
        // untouched, because the work is done in the local copy.
        if (pivot == 0.0f) return nullptr;
        // The pivot slot is set to 1 before the division, so after the line is divided it holds
        // 1/pivot, the inverse's entry for that place.
        at(a, icol, icol) = 1.0f;
        for (int l = 0; l < 4; ++l) at(a, icol, l) /= pivot;

        for (int ll = 0; ll < 4; ++ll) {
            if (ll == icol) continue;
            const kmScalar factor = at(a, ll, icol);
            at(a, ll, icol) = 0.0f;
            for (int l = 0; l < 4; ++l) at(a, ll, l) -= at(a, icol, l) * factor;
        }
    }

    // Swaps are undone in reverse order, exchanging the other index pair, which puts the inverse's
    // entries back in their places.
    for (int pass = 3; pass >= 0; --pass) {
        if (pivotRow[pass] == pivotCol[pass]) continue;
        for (int k = 0; k < 4; ++k) swapScalars(at(a, k, pivotRow[pass]), at(a, k, pivotCol[pass]));
    }
    memcpy(pOut->mat, a, sizeof(a));
    return pOut;
}

kmMat4* kmMat4Translation(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z) {
    *pOut = kIdentity;
    // The translation goes in column 3, so a point (px, py, pz, 1) is moved by (x, y, z).
    pOut->mat[12] = x;
    pOut->mat[13] = y;
    pOut->mat[14] = z;
    return pOut;
}

kmMat4* kmMat4Scaling(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z) {
    // Everything is zeroed first, so only the diagonal holds values: x, y, z and 1.
    memset(pOut->mat, 0, sizeof(pOut->mat));
    pOut->mat[0] = x;
    pOut->mat[5] = y;
    pOut->mat[10] = z;
    pOut->mat[15] = 1.0f;
    return pOut;
}

kmMat4* kmMat4RotationX(kmMat4* pOut, kmScalar radians) {
    *pOut = kIdentity;
    pOut->mat[5] = cosf(radians);
    // Element (row 2, column 1) is sin. With radians = pi/2, the y axis maps to z.
    pOut->mat[6] = sinf(radians);
    pOut->mat[9] = -sinf(radians);
    pOut->mat[10] = cosf(radians);
    return pOut;
}

kmMat4* kmMat4RotationY(kmMat4* pOut, kmScalar radians) {
    *pOut = kIdentity;
    pOut->mat[0] = cosf(radians);
    pOut->mat[2] = -sinf(radians);
    pOut->mat[8] = sinf(radians);
    pOut->mat[10] = cosf(radians);
    return pOut;
}

kmMat4* kmMat4RotationZ(kmMat4* pOut, kmScalar radians) {
    *pOut = kIdentity;
    pOut->mat[0] = cosf(radians);
    pOut->mat[1] = sinf(radians);
    pOut->mat[4] = -sinf(radians);
    pOut->mat[5] = cosf(radians);
    return pOut;
}

// The axis is normalised into a copy, so (0, 0, 5) acts as (0, 0, 1). A zero axis gives whatever
// kmVec3Normalize returns for it.
kmMat4* kmMat4RotationAxisAngle(kmMat4* pOut, const kmVec3* axis, kmScalar radians) {
    const kmScalar c = cosf(radians);
    const kmScalar s = sinf(radians);
    const kmScalar t = 1.0f - c;
    kmVec3 u;
    kmVec3Normalize(&u, axis);
    kmScalar* m = pOut->mat;
    m[0] = c + u.x * u.x * t;
    m[1] = u.z * s + u.y * u.x * t;
    m[2] = -u.y * s + u.z * u.x * t;
    m[3] = 0.0f;
    m[4] = -u.z * s + u.x * u.y * t;
    m[5] = c + u.y * u.y * t;
    m[6] = u.x * s + u.z * u.y * t;
    m[7] = 0.0f;
    m[8] = u.y * s + u.x * u.z * t;
    m[9] = -u.x * s + u.y * u.z * t;
    m[10] = c + u.z * u.z * t;
    m[11] = 0.0f;
    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    m[15] = 1.0f;
    return pOut;
}

kmMat4* kmMat4RotationPitchYawRoll(kmMat4* pOut, kmScalar pitch, kmScalar yaw, kmScalar roll) {
    // cr and sr hold pitch's cosine and sine, cp and sp yaw's, and cy and sy roll's. The work is
    // done in double and each element is cast back to float.
    const double cr = cos((double)pitch), sr = sin((double)pitch);
    const double cp = cos((double)yaw), sp = sin((double)yaw);
    const double cy = cos((double)roll), sy = sin((double)roll);
    kmScalar* m = pOut->mat;
    m[0] = (kmScalar)(cp * cy);
    m[4] = (kmScalar)(cp * sy);
    m[8] = (kmScalar)(-sp);
    m[1] = (kmScalar)(sr * sp * cy - cr * sy);
    m[5] = (kmScalar)(sr * sp * sy + cr * cy);
    m[9] = (kmScalar)(sr * cp);
    m[2] = (kmScalar)(cr * sp * cy + sr * sy);
    m[6] = (kmScalar)(cr * sp * sy - sr * cy);
    m[10] = (kmScalar)(cr * cp);
    m[3] = m[7] = m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
    return pOut;
}

kmMat4* kmMat4RotationQuaternion(kmMat4* pOut, const kmQuaternion* pQ) {
    const kmScalar x = pQ->x, y = pQ->y, z = pQ->z, w = pQ->w;
    kmScalar* m = pOut->mat;
    // This formula gives a pure rotation only for a unit quaternion. Any other length adds
    // scaling.
    m[0] = 1.0f - 2.0f * (y * y + z * z);
    m[1] = 2.0f * (x * y + z * w);
    m[2] = 2.0f * (x * z - y * w);
    m[3] = 0.0f;
    m[4] = 2.0f * (x * y - z * w);
    m[5] = 1.0f - 2.0f * (x * x + z * z);
    m[6] = 2.0f * (z * y + x * w);
    m[7] = 0.0f;
    m[8] = 2.0f * (x * z + y * w);
    m[9] = 2.0f * (y * z - x * w);
    m[10] = 1.0f - 2.0f * (x * x + y * y);
    m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
    return pOut;
}

kmMat4* kmMat4RotationTranslation(kmMat4* pOut, const kmMat3* rotation, const kmVec3* translation) {
    kmScalar* m = pOut->mat;
    // The 3x3 block fills the upper-left corner column by column, and row 3 of the first three
    // columns is zeroed, so the result is a rigid transform.
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) m[c * 4 + r] = rotation->mat[c * 3 + r];
        m[c * 4 + 3] = 0.0f;
    }
    m[12] = translation->x;
    m[13] = translation->y;
    m[14] = translation->z;
    m[15] = 1.0f;
    return pOut;
}

kmMat3* kmMat4ExtractRotation(kmMat3* pOut, const kmMat4* pIn) {
    for (int c = 0; c < 3; ++c) {
        // The block is copied as is, so any scale in pIn stays in the extracted rotation.
        for (int r = 0; r < 3; ++r) pOut->mat[c * 3 + r] = pIn->mat[c * 4 + r];
    }
    return pOut;
}

kmVec3* kmMat4RotationToAxisAngle(kmVec3* pAxis, kmScalar* radians, const kmMat4* pIn) {
    kmMat3 rotation;
    kmQuaternion q;
    kmMat4ExtractRotation(&rotation, pIn);
    // The rotation is converted through a quaternion to reach the axis-angle form.
    kmQuaternionRotationMatrix(&q, &rotation);
    kmQuaternionToAxisAngle(&q, pAxis, radians);
    return pAxis;
}

namespace {

kmVec3* normalisedColumn(kmVec3* pOut, const kmMat4* pIn, int col) {
    // Takes the first three entries of column col. For a pure rotation that is the image of the x,
    // y or z axis.
    kmVec3Fill(pOut, pIn->mat[col * 4], pIn->mat[col * 4 + 1], pIn->mat[col * 4 + 2]);
    return kmVec3Normalize(pOut, pOut);
}

}  // namespace

kmVec3* kmMat4GetRightVec3(kmVec3* pOut, const kmMat4* pIn) { return normalisedColumn(pOut, pIn, 0); }

kmVec3* kmMat4GetUpVec3(kmVec3* pOut, const kmMat4* pIn) { return normalisedColumn(pOut, pIn, 1); }

kmVec3* kmMat4GetForwardVec3(kmVec3* pOut, const kmMat4* pIn) { return normalisedColumn(pOut, pIn, 2); }

kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect, kmScalar zNear,
                                    kmScalar zFar) {
    // Half the field of view is taken, in radians. With fovY 60, r is 30 degrees, s is 0.5 and the
    // cotangent is about 1.732, so aspect 1.5 gives mat[0] of about 1.155.
    const kmScalar r = kmDegreesToRadians(fovY / 2);
    const kmScalar deltaZ = zFar - zNear;
    const kmScalar s = (kmScalar)sin((double)r);
    // Equal near and far planes, a zero angle or a zero aspect would divide by zero, so the
    // function returns null and leaves pOut untouched.
    if (deltaZ == 0.0f || s == 0.0f || aspect == 0.0f) return nullptr;

    const kmScalar cotangent = (kmScalar)(cos((double)r) / s);
    kmMat4Identity(pOut);
    pOut->mat[0] = cotangent / aspect;
    pOut->mat[5] = cotangent;
    pOut->mat[10] = -(zFar + zNear) / deltaZ;
    pOut->mat[11] = -1.0f;
    pOut->mat[14] = -2.0f * zNear * zFar / deltaZ;
    pOut->mat[15] = 0.0f;
    return pOut;
}

kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right, kmScalar bottom,
                                     kmScalar top, kmScalar nearVal, kmScalar farVal) {
    // Maps left..right onto -1..1. With left 0 and right 480, mat[0] is 2/480 and tx is -1, so x =
    // 0 goes to -1 and x = 480 goes to 1.
    const kmScalar tx = -((right + left) / (right - left));
    const kmScalar ty = -((top + bottom) / (top - bottom));
    const kmScalar tz = -((farVal + nearVal) / (farVal - nearVal));
    kmMat4Identity(pOut);
    pOut->mat[0] = 2.0f / (right - left);
    pOut->mat[5] = 2.0f / (top - bottom);
    pOut->mat[10] = -2.0f / (farVal - nearVal);
    pOut->mat[12] = tx;
    pOut->mat[13] = ty;
    pOut->mat[14] = tz;
    return pOut;
}

kmMat4* kmMat4LookAt(kmMat4* pOut, const kmVec3* pEye, const kmVec3* pCenter, const kmVec3* pUp) {
    kmVec3 f, up, s, u;
    kmVec3Subtract(&f, pCenter, pEye);
    kmVec3Normalize(&f, &f);
    kmVec3Assign(&up, pUp);
    kmVec3Normalize(&up, &up);
    kmVec3Cross(&s, &f, &up);
    kmVec3Normalize(&s, &s);
    // u is recomputed from s and f, so the basis is orthogonal even when pUp is not perpendicular
    // to the view direction.
    kmVec3Cross(&u, &s, &f);

    kmMat4Identity(pOut);
    // s, u and -f go into rows 0 to 2, which makes this the transpose of the camera's basis, the
    // inverse of its rotation.
    pOut->mat[0] = s.x;
    pOut->mat[4] = s.y;
    pOut->mat[8] = s.z;
    pOut->mat[1] = u.x;
    pOut->mat[5] = u.y;
    pOut->mat[9] = u.z;
    pOut->mat[2] = -f.x;
    pOut->mat[6] = -f.y;
    pOut->mat[10] = -f.z;

    kmMat4 translate;
    kmMat4Translation(&translate, -pEye->x, -pEye->y, -pEye->z);
    // Right-multiplying by the translation moves the eye to the origin before the rotation. This
    // in-place call is valid because kmMat4Multiply uses a temporary.
    return kmMat4Multiply(pOut, pOut, &translate);
}

kmPlane* kmMat4ExtractPlane(kmPlane* pOut, const kmMat4* pIn, kmEnum plane) {
    if (plane > 5) {
        CCAssert(false, "Invalid plane index");
        return nullptr;
    }
    // Planes come in pairs: row 3 plus, then minus, row 0, 1 or 2.
    const kmScalar* m = pIn->mat;
    const int k = (int)plane / 2;
    const kmScalar sign = (plane % 2 == 0) ? 1.0f : -1.0f;
    // Row r is m[r], m[4+r], m[8+r], m[12+r]. For plane 3, k is 1 and the sign is negative, giving
    // row 3 minus row 1.
    pOut->a = m[3] + sign * m[k];
    pOut->b = m[7] + sign * m[4 + k];
    pOut->c = m[11] + sign * m[8 + k];
    pOut->d = m[15] + sign * m[12 + k];

    // Dividing all four terms by the normal's length gives a unit normal, so a + b + c + d on a
    // point is a signed distance.
    const kmScalar t = sqrtf(pOut->a * pOut->a + pOut->b * pOut->b + pOut->c * pOut->c);
    pOut->a /= t;
    pOut->b /= t;
    pOut->c /= t;
    pOut->d /= t;
    return pOut;
}

}  // namespace tarra
