// The incoming scene slides in from the right, pushing the outgoing one out; drawn above it.
#pragma once

#include "transitions/CCTransitionSlideInL.h"

namespace tarra {

class CCTransitionSlideInR : public CCTransitionSlideInL {
public:
    static CCTransitionSlideInR* create(float t, CCScene* scene);

    void sceneOrder() override;
    void initScenes() override;
    CCActionInterval* action() override;
};

}  // namespace tarra
