// An empty finite-time action: the partner of a lone action in a one-element sequence or spawn.
#pragma once

#include "actions/CCFiniteTimeAction.h"

namespace tarra {

class ExtraAction : public CCFiniteTimeAction {
public:
    static ExtraAction* create();

    CCObject* copyWithZone(CCZone* zone) override;
    ExtraAction* reverse() override;
    void update(float t) override;
    void step(float dt) override;
};

}  // namespace tarra
