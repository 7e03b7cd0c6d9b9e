// The incoming scene moves in from the right over the outgoing one.
#pragma once

#include "transitions/CCTransitionMoveInL.h"

namespace tarra {

class CCTransitionMoveInR : public CCTransitionMoveInL {
public:
    static CCTransitionMoveInR* create(float t, CCScene* scene);

    void initScenes() override;
};

}  // namespace tarra
