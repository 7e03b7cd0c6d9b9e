// The incoming scene moves in from the left over the outgoing one.
#pragma once

#include "transitions/CCTransition.h"
#include "transitions/CCTransitionEaseScene.h"

namespace tarra {

class CCTransitionMoveInL : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionMoveInL* create(float t, CCScene* scene);

    void onEnter() override;
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;

    // Places the incoming scene outside the window before it moves in.
    virtual void initScenes();
    virtual CCActionInterval* action();
};

}  // namespace tarra
