// The transitions' chance to wrap their main action in an ease.
#pragma once

namespace tarra {

class CCActionInterval;

class CCTransitionEaseScene {
public:
    virtual ~CCTransitionEaseScene() = default;
    virtual CCActionInterval* easeActionWithAction(CCActionInterval* action) = 0;
};

}  // namespace tarra
