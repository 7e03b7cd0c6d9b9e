// The incoming scene slides in from the bottom, pushing the outgoing one out; drawn above it.
#pragma once

#include "transitions/CCTransitionSlideInL.h"

namespace tarra {

class CCTransitionSlideInB : public CCTransitionSlideInL {
public:
    static CCTransitionSlideInB* create(float t, CCScene* scene);

    void sceneOrder() override;
    void initScenes() override;
    CCActionInterval* action() override;
};

}  // namespace tarra
