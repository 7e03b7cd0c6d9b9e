/*
 * Builds, combines, inverts and applies 2D affine transforms, and converts them to and from 4x4
 * matrices. Every operation returns a new transform by value. Points and sizes are evaluated in
 * double precision and then narrowed back to float.
 */
#include "base/CCAffineTransform.h"

#include <cmath>
#include <cstring>

namespace tarra {

namespace {

float minOf(float lhs, float rhs) { return lhs < rhs ? lhs : rhs; }
float maxOf(float lhs, float rhs) { return lhs > rhs ? lhs : rhs; }

}  // namespace

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return CCAffineTransform{a, b, c, d, tx, ty};
}

CCAffineTransform CCAffineTransformMakeIdentity() { return CCAffineTransformIdentity; }

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t) {
    // Example: a = 2, d = 1 and tx = 5 map (1, 3) to (7, 3).
    const double x = point.x, y = point.y;
    return CCPoint((float)((double)t.a * x + (double)t.c * y + t.tx),
                   (float)((double)t.b * x + (double)t.d * y + t.ty));
}

CCSize CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t) {
    const double w = size.width, h = size.height;
    return CCSize((float)((double)t.a * w + (double)t.c * h), (float)((double)t.b * w + (double)t.d * h));
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform) {
    const float left = rect.getMinX(), right = rect.getMaxX();
    const float bottom = rect.getMinY(), top = rect.getMaxY();

    const CCPoint bottomLeft = CCPointApplyAffineTransform(CCPoint(left, bottom), anAffineTransform);
    const CCPoint bottomRight = CCPointApplyAffineTransform(CCPoint(right, bottom), anAffineTransform);
    const CCPoint topLeft = CCPointApplyAffineTransform(CCPoint(left, top), anAffineTransform);
    const CCPoint topRight = CCPointApplyAffineTransform(CCPoint(right, top), anAffineTransform);

    // A rotation or skew can send any corner to an extreme, so all four are compared. The result
    // is the smallest axis-aligned rectangle that holds them.
    const float minX = minOf(minOf(topLeft.x, topRight.x), minOf(bottomLeft.x, bottomRight.x));
    const float maxX = maxOf(maxOf(topLeft.x, topRight.x), maxOf(bottomLeft.x, bottomRight.x));
    const float minY = minOf(minOf(topLeft.y, topRight.y), minOf(bottomLeft.y, bottomRight.y));
    const float maxY = maxOf(maxOf(topLeft.y, topRight.y), maxOf(bottomLeft.y, bottomRight.y));
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty) {
    // The offset goes through the linear part before it is added, so the move happens in t's own
    // coordinates. Example: with a = 2, translating by (1, 0) adds 2 to tx.
    return CCAffineTransformMake(t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty);
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy) {
    // Scaling x multiplies the first row (a, b) and scaling y multiplies the second (c, d). The
    // translation is left untouched.
    return CCAffineTransformMake(t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty);
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float anAngle) {
    // Applied to the identity, this gives a = cos and b = sin, so (1, 0) maps to (cos, sin) and a
    // positive angle turns x toward y.
    const float fSin = (float)sin((double)anAngle);
    const float fCos = (float)cos((double)anAngle);
    return CCAffineTransformMake(t.a * fCos + t.c * fSin, t.b * fCos + t.d * fSin, t.c * fCos - t.a * fSin,
                                 t.d * fCos - t.b * fSin, t.tx, t.ty);
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    // This is the row-vector product t1 times t2, so a point goes through t1 first and then t2.
    // Swapping the arguments changes the result, for example with a rotation and a translation.
    return CCAffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                                 t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                                 t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    // This holds the reciprocal of the determinant, not the determinant itself. Example: a = 2 and
    // d = 4 give 0.125, and the inverse has a = 0.5 and d = 0.25.
    const float determinant = 1.0f / (t.a * t.d - t.b * t.c);
    return CCAffineTransformMake(determinant * t.d, -determinant * t.b, -determinant * t.c, determinant * t.a,
                                 determinant * (t.c * t.ty - t.d * t.tx),
                                 determinant * (t.b * t.tx - t.a * t.ty));
}

void ccAffineToGLMatrix(const CCAffineTransform& t, kmMat4* m) {
    // Zeroing first leaves every z and w cross term at zero. Indices 10 and 15 set the z and w
    // diagonal.
    memset(m->mat, 0, sizeof(m->mat));
    m->mat[0] = t.a;
    m->mat[1] = t.b;
    m->mat[4] = t.c;
    m->mat[5] = t.d;
    m->mat[10] = 1.0f;
    m->mat[12] = t.tx;
    m->mat[13] = t.ty;
    m->mat[15] = 1.0f;
}

void ccGLMatrixToAffine(const kmMat4& m, CCAffineTransform* t) {
    t->a = m.mat[0];
    t->b = m.mat[1];
    t->c = m.mat[4];
    t->d = m.mat[5];
    t->tx = m.mat[12];
    t->ty = m.mat[13];
}

}  // namespace tarra
