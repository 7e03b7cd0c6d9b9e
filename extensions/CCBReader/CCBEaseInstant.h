// Easing code 0: the segment jumps to its end value on its first step.
#pragma once

#include "actions/CCActionEase.h"

namespace tarra::extension {

class CCBEaseInstant : public CCActionEase {
public:
    static CCBEaseInstant* create(CCActionInterval* pAction);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float dt) override;
};

}  // namespace tarra::extension
