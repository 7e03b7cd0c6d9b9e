// Flips the screen about the vertical axis: the outgoing scene turns away, the incoming one turns in.
#pragma once

#include "transitions/CCTransitionSceneOriented.h"

namespace tarra {

class CCTransitionFlipX : public CCTransitionSceneOriented {
public:
    static CCTransitionFlipX* create(float t, CCScene* s, tOrientation o);
    // With the orientation kCCTransitionOrientationRightOver.
    static CCTransitionFlipX* create(float t, CCScene* s);

    void onEnter() override;
};

}  // namespace tarra
