// Moves a node by a distance. Stackable: it adds its motion to whatever else moves the node.
#pragma once

#include "actions/CCActionInterval.h"
#include "base/CCGeometry.h"

namespace tarra {

class CCMoveBy : public CCActionInterval {
public:
    static CCMoveBy* create(float duration, const CCPoint& deltaPosition);
    bool initWithDuration(float duration, const CCPoint& deltaPosition);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void update(float time) override;
    CCActionInterval* reverse() override;

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

}  // namespace tarra
