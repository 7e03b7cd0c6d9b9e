/*
 * Thin wrappers forward to the CCPoint members, and the rest adds clamping, the unsigned angle
 * between two vectors and line intersection. ccSegmentIntersect and ccIntersectPoint both run
 * ccLineIntersect and then test or use its parameter along A-B.
 */
#include "base/CCPointExtension.h"

#include <cfloat>
#include <cmath>

namespace tarra {

float ccPointLength(const CCPoint& v) { return v.getLength(); }

float ccPointDistance(const CCPoint& v1, const CCPoint& v2) { return (v1 - v2).getLength(); }

CCPoint ccPointNormalize(const CCPoint& v) { return v.normalize(); }

CCPoint ccPointForAngle(float a) { return CCPoint::forAngle(a); }

float ccPointToAngle(const CCPoint& v) { return v.getAngle(); }

float ccPointDot(const CCPoint& v1, const CCPoint& v2) { return v1.dot(v2); }

CCPoint ccPointLerp(const CCPoint& a, const CCPoint& b, float alpha) { return a.lerp(b, alpha); }

float ccClampFloat(float value, float min_inclusive, float max_inclusive) {
    // For example, ccClampFloat(5, 3, 1) swaps the bounds to [1, 3] and returns 3.
    if (min_inclusive > max_inclusive) {
        const float t = min_inclusive;
        min_inclusive = max_inclusive;
        max_inclusive = t;
    }
    if (value < min_inclusive) return min_inclusive;
    // A NaN value fails both comparisons and comes back as max_inclusive.
    return value < max_inclusive ? value : max_inclusive;
}

CCPoint ccPointClamp(const CCPoint& p, const CCPoint& min_inclusive, const CCPoint& max_inclusive) {
    return CCPoint(ccClampFloat(p.x, min_inclusive.x, max_inclusive.x),
                   ccClampFloat(p.y, min_inclusive.y, max_inclusive.y));
}

CCPoint ccPointFromSize(const CCSize& s) { return CCPoint(s.width, s.height); }

CCPoint ccPointComponentOp(const CCPoint& p, float (*opFunc)(float)) {
    return CCPoint(opFunc(p.x), opFunc(p.y));
}

bool ccPointFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance) {
    return a.fuzzyEquals(b, variance);
}

CCPoint ccPointComponentMultiply(const CCPoint& a, const CCPoint& b) { return CCPoint(a.x * b.x, a.y * b.y); }

float ccPointSignedAngle(const CCPoint& a, const CCPoint& b) { return a.getAngle(b); }

float ccPointAngle(const CCPoint& a, const CCPoint& b) {
    // Rounding can put the dot product of two unit vectors just outside [-1, 1], where acos has
    // no value; nearly parallel vectors must still give 0 and opposite ones pi.
    const float dot = ccClampFloat(ccPointDot(a.normalize(), b.normalize()), -1.0f, 1.0f);
    const float angle = acosf(dot);
    // acosf never returns a negative value, so this only snaps the tiny angles of nearly parallel
    // vectors to 0.
    if (std::fabs(angle) < FLT_EPSILON) return 0.0f;
    return angle;
}

CCPoint ccPointRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) {
    return v.rotateByAngle(pivot, angle);
}

bool ccLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S,
                     float* T) {
    // Exact float equality: a line through two equal points has no direction, so neither parameter
    // is defined.
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) return false;

    const float BAx = B.x - A.x, BAy = B.y - A.y;
    const float DCx = D.x - C.x, DCy = D.y - C.y;
    const float ACx = A.x - C.x, ACy = A.y - C.y;
    // denom is the cross product of B - A with D - C and is 0 only for parallel lines. Example:
    // A(0,0), B(2,0), C(1,-1), D(1,1) give denom 4 and S and T numerators of 2, so S = T = 0.5 and
    // the point is (1, 0).
    const float denom = DCy * BAx - DCx * BAy;
    *S = DCx * ACy - DCy * ACx;
    *T = BAx * ACy - BAy * ACx;

    if (denom == 0.0f) {
        // Parallel: the lines coincide exactly when A lies on C-D.
        return *S == 0.0f || *T == 0.0f;
    }
    *S = *S / denom;
    *T = *T / denom;
    return true;
}

bool ccSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    float s, t;
    // Both parameters must lie in [0, 1], so segments that only touch at an end point count as
    // meeting.
    return ccLineIntersect(A, B, C, D, &s, &t) && s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}

CCPoint ccIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    float s, t;
    // A failure gives CCPointZero, which callers cannot tell apart from a real crossing at the
    // origin.
    if (ccLineIntersect(A, B, C, D, &s, &t)) return A + (B - A) * s;
    return CCPointZero;
}

}  // namespace tarra
