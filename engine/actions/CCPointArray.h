// The control points of a cardinal spline, and the evaluation of one spline segment.
#pragma once

#include <vector>

#include "base/CCGeometry.h"
#include "base/CCObject.h"

namespace tarra {

// An ordered list of points held by value: points handed in are copied, points handed out are copies.
class CCPointArray : public CCObject {
public:
    // The capacity is a hint only: it neither reserves room nor limits the size.
    static CCPointArray* create(unsigned int capacity);
    bool initWithCapacity(unsigned int capacity);

    void addPoint(const CCPoint& point);
    // Inserts before the point at index; an index at or past the count appends.
    void insertPointAt(const CCPoint& point, unsigned int index);
    // The index is clamped into 0 .. count - 1, so the first point repeats before the start and the
    // last one after the end. An empty array gives (0, 0).
    CCPoint getPointAt(int index) const;
    // An index outside the array changes nothing (logged).
    void replacePointAt(const CCPoint& point, unsigned int index);
    void removePointAt(unsigned int index);
    unsigned int count() const { return static_cast<unsigned int>(m_controlPoints.size()); }

    // A new autoreleased array holding the points in reverse order.
    CCPointArray* reversedCopy() const;
    void reverseInPlace();

    const std::vector<CCPoint>& getPointList() const { return m_controlPoints; }
    // Replaces every current point by the given list.
    void setPointList(std::vector<CCPoint> controlPoints);

    // A new array with the same points, owned by the caller.
    CCObject* copyWithZone(CCZone* zone) override;

private:
    std::vector<CCPoint> m_controlPoints;
};

// The point at t (0 .. 1) of the cardinal spline segment from p1 to p2, with p0 and p3 its
// neighbours. The neighbours weigh s = (1 - tension) / 2 in the tangents: tension 1 gives the
// straight segment, tension 0.5 the Catmull-Rom spline. t = 0 gives p1 and t = 1 gives p2.
CCPoint ccCardinalSplinePoint(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3,
                              float tension, float t);

// The point at progress t of the whole path through the points of a non-empty array, whose
// segments each take deltaT (1 / (count - 1)) of the progress; t = 1 is exactly the last point. The
// neighbour before the first point and after the last is that point itself.
CCPoint ccCardinalSplinePointAt(const CCPointArray& points, float tension, float deltaT, float t);

}  // namespace tarra
