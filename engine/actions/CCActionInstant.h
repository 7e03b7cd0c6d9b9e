// Base of the actions that do their whole work at once: they take no time and are done as soon
// as they have been stepped.
#pragma once

#include "actions/CCFiniteTimeAction.h"

namespace tarra {

class CCActionInstant : public CCFiniteTimeAction {
public:
    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;
    // Performs the action (update with 1) whatever the frame time.
    void step(float dt) override;
    void update(float t) override;
    // A copy of the action itself unless a class says otherwise.
    CCActionInstant* reverse() override;
};

}  // namespace tarra
