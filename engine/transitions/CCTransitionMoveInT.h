// The incoming scene moves in from the top over the outgoing one.
#pragma once

#include "transitions/CCTransitionMoveInL.h"

namespace tarra {

class CCTransitionMoveInT : public CCTransitionMoveInL {
public:
    static CCTransitionMoveInT* create(float t, CCScene* scene);

    void initScenes() override;
};

}  // namespace tarra
