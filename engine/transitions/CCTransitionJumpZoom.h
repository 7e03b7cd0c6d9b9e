// The outgoing scene shrinks and jumps away; the incoming one jumps in and grows.
#pragma once

#include "transitions/CCTransition.h"

namespace tarra {

class CCTransitionJumpZoom : public CCTransitionScene {
public:
    static CCTransitionJumpZoom* create(float t, CCScene* scene);

    void onEnter() override;
};

}  // namespace tarra
