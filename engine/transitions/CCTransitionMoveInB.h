// The incoming scene moves in from the bottom over the outgoing one.
#pragma once

#include "transitions/CCTransitionMoveInL.h"

namespace tarra {

class CCTransitionMoveInB : public CCTransitionMoveInL {
public:
    static CCTransitionMoveInB* create(float t, CCScene* scene);

    void initScenes() override;
};

}  // namespace tarra
