// Moves a node along a cubic Bézier curve given in absolute points; the curve is made relative
// each time the action starts.
#pragma once

#include "actions/CCBezierBy.h"

namespace tarra {

class CCBezierTo : public CCBezierBy {
public:
    static CCBezierTo* create(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* pTarget) override;

protected:
    ccBezierConfig m_toConfig;
};

}  // namespace tarra
