// The incoming scene slides in from the left, pushing the outgoing one out; drawn below it.
#pragma once

#include "transitions/CCTransition.h"
#include "transitions/CCTransitionEaseScene.h"

namespace tarra {

class CCTransitionSlideInL : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionSlideInL* create(float t, CCScene* scene);

    void onEnter() override;
    void sceneOrder() override;
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;

    // Places the incoming scene just outside the window before both slide.
    virtual void initScenes();
    // A new slide of both scenes by the window size less half a point.
    virtual CCActionInterval* action();
};

}  // namespace tarra
