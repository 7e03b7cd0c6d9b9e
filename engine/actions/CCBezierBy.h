// Moves a node along a cubic Bézier curve relative to where it starts. Stackable like CCMoveBy.
#pragma once

#include "actions/CCActionInterval.h"
#include "base/CCGeometry.h"

namespace tarra {

// The end point and the two control points of a cubic Bézier curve.
typedef struct _ccBezierConfig {
    CCPoint endPosition;
    CCPoint controlPoint_1;
    CCPoint controlPoint_2;
} ccBezierConfig;

class CCBezierBy : public CCActionInterval {
public:
    // The points are relative to the node's position when the action starts.
    static CCBezierBy* create(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;
    void update(float time) override;
    // The same curve traced back from its end to its start.
    CCActionInterval* reverse() override;

protected:
    ccBezierConfig m_sConfig;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

}  // namespace tarra
