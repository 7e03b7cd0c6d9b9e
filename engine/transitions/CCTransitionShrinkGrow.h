// The outgoing scene shrinks towards the left third while the incoming one grows from the right third.
#pragma once

#include "transitions/CCTransition.h"
#include "transitions/CCTransitionEaseScene.h"

namespace tarra {

class CCTransitionShrinkGrow : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionShrinkGrow* create(float t, CCScene* scene);

    void onEnter() override;
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
};

}  // namespace tarra
