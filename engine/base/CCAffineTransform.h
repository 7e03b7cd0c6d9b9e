// 2D affine transforms: how a node is placed in its parent, folded into six numbers.
#pragma once

#include "base/CCGeometry.h"
#include "math/mat4.h"

namespace tarra {

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty): the 3x3 matrix with rows (a, b, 0), (c, d, 0),
// (tx, ty, 1) applied to the row vector (x, y, 1).
struct CCAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

inline constexpr CCAffineTransform CCAffineTransformIdentity = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
CCAffineTransform CCAffineTransformMakeIdentity();
// Computed in double precision and narrowed to float.
CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
// As for a point, without the translation.
CCSize CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
// The axis-aligned bounding rectangle of the four transformed corners.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform);
// Translate, scale and rotate apply their step before t.
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
// anAngle in radians.
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float anAngle);
// t1 applied first, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
// Exact float equality of all six members.
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
// No determinant check: a singular transform gives infinite or NaN members.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

// The transform in the x-y part of a column-major 4x4 matrix: z passes through, no z translation.
void ccAffineToGLMatrix(const CCAffineTransform& t, kmMat4* m);
// Reads a, b, c, d, tx, ty from mat[0], mat[1], mat[4], mat[5], mat[12], mat[13].
void ccGLMatrixToAffine(const kmMat4& m, CCAffineTransform* t);

}  // namespace tarra
