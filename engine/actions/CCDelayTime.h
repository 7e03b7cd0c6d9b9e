// Waits for its duration and does nothing else.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float d);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float t) override;
    CCDelayTime* reverse() override;
};

}  // namespace tarra
