// Free helpers over points: vector maths, clamping, and line and segment intersection.
#pragma once

#include "base/CCGeometry.h"

namespace tarra {

inline CCPoint ccp(float x, float y) { return CCPoint(x, y); }
inline CCPoint ccpAdd(const CCPoint& v1, const CCPoint& v2) { return v1 + v2; }
inline CCPoint ccpSub(const CCPoint& v1, const CCPoint& v2) { return v1 - v2; }
inline CCPoint ccpNeg(const CCPoint& v) { return -v; }
inline CCPoint ccpMult(const CCPoint& v, float s) { return v * s; }

float ccPointLength(const CCPoint& v);
float ccPointDistance(const CCPoint& v1, const CCPoint& v2);
CCPoint ccPointNormalize(const CCPoint& v);
CCPoint ccPointForAngle(float a);
float ccPointToAngle(const CCPoint& v);
float ccPointDot(const CCPoint& v1, const CCPoint& v2);
CCPoint ccPointLerp(const CCPoint& a, const CCPoint& b, float alpha);
// Swaps the bounds when min_inclusive > max_inclusive, then clamps.
float ccClampFloat(float value, float min_inclusive, float max_inclusive);
CCPoint ccPointClamp(const CCPoint& p, const CCPoint& min_inclusive, const CCPoint& max_inclusive);
CCPoint ccPointFromSize(const CCSize& s);
CCPoint ccPointComponentOp(const CCPoint& p, float (*opFunc)(float));
bool ccPointFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance);
CCPoint ccPointComponentMultiply(const CCPoint& a, const CCPoint& b);
// Signed angle in radians from a to b.
float ccPointSignedAngle(const CCPoint& a, const CCPoint& b);
// Unsigned angle in radians between a and b; below FLT_EPSILON it is exactly 0.
float ccPointAngle(const CCPoint& a, const CCPoint& b);
CCPoint ccPointRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);

// Intersection of the lines A-B and C-D: on success *S and *T are the parameters along A-B and
// C-D (the point is A + S*(B - A) = C + T*(D - C)). False for a degenerate line (two equal
// points, *S and *T untouched) and for distinct parallel lines. Coincident lines succeed with
// undivided parameters, one of which is 0.
bool ccLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S,
                     float* T);
// The segments A-B and C-D meet (ends included).
bool ccSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);
// The intersection point of the lines A-B and C-D, or CCPointZero when there is none.
CCPoint ccIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);

}  // namespace tarra
