/*
 * Keeps the control points of a spline in a vector and evaluates cardinal spline segments over
 * them. Reads clamp the index to the ends, so the first and last points stand in as their own
 * missing neighbours, and ccCardinalSplinePointAt relies on that to pick four points for any
 * segment, the end segments included. Of the edits, insert clamps its index, while replace and
 * remove log an index outside the array and change nothing.
 */
#include "actions/CCPointArray.h"

#include <algorithm>
#include <utility>

#include "platform/CCCommon.h"

namespace tarra {

// initWithCapacity always returns true, so create gives an autoreleased array; the release path is
// taken only on a failed init.
CCPointArray* CCPointArray::create(unsigned int capacity) {
    auto* array = new CCPointArray();
    if (array->initWithCapacity(capacity)) {
        array->autorelease();
        return array;
    }
    array->release();
    return nullptr;
}

bool CCPointArray::initWithCapacity(unsigned int capacity) {
    (void)capacity;
    m_controlPoints.clear();
    return true;
}

void CCPointArray::addPoint(const CCPoint& point) { m_controlPoints.push_back(point); }

void CCPointArray::insertPointAt(const CCPoint& point, unsigned int index) {
    // Example: with 3 points, index 7 becomes 3 and the point is appended, while index 1 puts it
    // between the first and second points.
    const size_t at = std::min<size_t>(index, m_controlPoints.size());
    m_controlPoints.insert(m_controlPoints.begin() + static_cast<std::ptrdiff_t>(at), point);
}

CCPoint CCPointArray::getPointAt(int index) const {
    if (m_controlPoints.empty()) return CCPointZero;
    const int last = static_cast<int>(m_controlPoints.size()) - 1;
    // Example: with 4 points, index -1 reads point 0 and index 5 reads point 3.
    return m_controlPoints[static_cast<size_t>(std::clamp(index, 0, last))];
}

void CCPointArray::replacePointAt(const CCPoint& point, unsigned int index) {
    if (index >= m_controlPoints.size()) {
        CCLog("CCPointArray: cannot replace point %u of %u: no such index", index, count());
        return;
    }
    m_controlPoints[index].x = point.x;
    m_controlPoints[index].y = point.y;
}

void CCPointArray::removePointAt(unsigned int index) {
    if (index >= m_controlPoints.size()) {
        CCLog("CCPointArray: cannot remove point %u of %u: no such index", index, count());
        return;
    }
    m_controlPoints.erase(m_controlPoints.begin() + static_cast<std::ptrdiff_t>(index));
}

CCPointArray* CCPointArray::reversedCopy() const {
    CCPointArray* reversed = CCPointArray::create(0);
    reversed->m_controlPoints.assign(m_controlPoints.rbegin(), m_controlPoints.rend());
    return reversed;
}

void CCPointArray::reverseInPlace() {
    const size_t n = m_controlPoints.size();
    // Swaps pairs from both ends towards the middle; with an odd count the middle point stays, and
    // 0 or 1 points are left as they are.
    for (size_t i = 0; i < n / 2; ++i) std::swap(m_controlPoints[i], m_controlPoints[n - 1 - i]);
}

void CCPointArray::setPointList(std::vector<CCPoint> controlPoints) {
    m_controlPoints = std::move(controlPoints);
}

CCObject* CCPointArray::copyWithZone(CCZone* zone) {
    (void)zone;
    auto* copy = new CCPointArray();
    copy->initWithCapacity(0);
    copy->m_controlPoints = m_controlPoints;
    return copy;
}

CCPoint ccCardinalSplinePoint(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3,
                              float tension, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Worked weights at t = 0.5: -s/8, 0.5 + s/8, 0.5 + s/8 and -s/8, which sum to 1; with tension
    // 0.5, s = 0.25 gives -0.03125, 0.53125, 0.53125 and -0.03125.
    const float s = (1 - tension) / 2;

    const float b1 = s * ((-t3 + (2 * t2)) - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);

    const float x = (p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4);
    const float y = (p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
    return CCPoint(x, y);
}

CCPoint ccCardinalSplinePointAt(const CCPointArray& points, float tension, float deltaT, float t) {
    const unsigned int count = points.count();
    unsigned int p = count - 1;
    // Example: 5 points, deltaT 0.25, t 0.6 give segment 2.4, p 2 and lt 0.4, so the curve runs
    // from point 2 to point 3 with points 1 and 4 as neighbours. At t = 1, p stays count - 1 with
    // lt 1, and the clamped read of index + 1 returns the last point.
    float lt = 1.0f;
    if (t != 1.0f) {
        // Progress outside 0 .. 1 (from an overshooting ease) extends the end segments; the bounds
        // keep the conversion to a segment index defined.
        const float segment = t / deltaT;
        p = segment <= 0.0f ? 0u : segment >= float(count) ? count : static_cast<unsigned int>(segment);
        lt = (t - deltaT * float(p)) / deltaT;
    }
    const int index = static_cast<int>(p);
    return ccCardinalSplinePoint(points.getPointAt(index - 1), points.getPointAt(index),
                                 points.getPointAt(index + 1), points.getPointAt(index + 2), tension, lt);
}

}  // namespace tarra
