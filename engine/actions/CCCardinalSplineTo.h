// Moves a node through the points of a shared CCPointArray along a cardinal spline: n points split
// the duration into n - 1 equal segments, and the node reaches point k at progress k / (n - 1).
// Stackable: displacements that others give the node while it runs are kept.
#pragma once

#include "actions/CCActionInterval.h"
#include "base/CCGeometry.h"

namespace tarra {

class CCPointArray;

class CCCardinalSplineTo : public CCActionInterval {
public:
    CCCardinalSplineTo() = default;
    ~CCCardinalSplineTo() override;

    // tension 1 gives straight segments, 0.5 the Catmull-Rom spline. A null array fails.
    static CCCardinalSplineTo* create(float duration, CCPointArray* points, float tension);
    bool initWithDuration(float duration, CCPointArray* points, float tension);

    CCPointArray* getPoints() { return m_pPoints; }
    // Shared, not copied.
    void setPoints(CCPointArray* points);

    CCObject* copyWithZone(CCZone* zone) override;
    // Fewer than two points make no path: the action then leaves the node where it is (logged).
    void start(CCNode* target) override;
    void update(float t) override;
    CCActionInterval* reverse() override;

    virtual void updatePosition(const CCPoint& newPos);

protected:
    CCPointArray* m_pPoints = nullptr;
    float m_fDeltaT = 0.0f;
    float m_fTension = 0.0f;
    CCPoint m_previousPosition;
    CCPoint m_accumulatedDiff;

private:
    CCCardinalSplineTo(const CCCardinalSplineTo&) = delete;
    CCCardinalSplineTo& operator=(const CCCardinalSplineTo&) = delete;
};

}  // namespace tarra
