// Fades a node out: opacity from 255 to 0. A node without a colour interface is left unchanged.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float d);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
