// Fades a node in: opacity from 0 to 255. A node without a colour interface is left unchanged.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float d);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float time) override;
    CCActionInterval* reverse() override;
};

}  // namespace tarra
