// The incoming scene slides in from the top, pushing the outgoing one out; drawn below it.
#pragma once

#include "transitions/CCTransitionSlideInL.h"

namespace tarra {

class CCTransitionSlideInT : public CCTransitionSlideInL {
public:
    static CCTransitionSlideInT* create(float t, CCScene* scene);

    void sceneOrder() override;
    void initScenes() override;
    CCActionInterval* action() override;
};

}  // namespace tarra
