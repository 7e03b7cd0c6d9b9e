// Spins and shrinks the outgoing scene away, then spins and grows the incoming one in.
#pragma once

#include "transitions/CCTransition.h"

namespace tarra {

class CCTransitionRotoZoom : public CCTransitionScene {
public:
    static CCTransitionRotoZoom* create(float t, CCScene* scene);

    void onEnter() override;
};

}  // namespace tarra
