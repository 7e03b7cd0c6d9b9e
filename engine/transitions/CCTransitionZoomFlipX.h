// Flips the screen about the vertical axis while zooming out and back in.
#pragma once

#include "transitions/CCTransitionSceneOriented.h"

namespace tarra {

class CCTransitionZoomFlipX : public CCTransitionSceneOriented {
public:
    static CCTransitionZoomFlipX* create(float t, CCScene* s, tOrientation o);
    // With the orientation kCCTransitionOrientationRightOver.
    static CCTransitionZoomFlipX* create(float t, CCScene* s);

    void onEnter() override;
};

}  // namespace tarra
