// Puts its target at a position.
#pragma once

#include "actions/CCActionInstant.h"
#include "base/CCGeometry.h"

namespace tarra {

class CCPlace : public CCActionInstant {
public:
    static CCPlace* create(const CCPoint& pos);
    bool initWithPosition(const CCPoint& pos);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;

protected:
    CCPoint m_tPosition;
};

}  // namespace tarra
