// Flips the screen about the horizontal axis while zooming out and back in.
#pragma once

#include "transitions/CCTransitionSceneOriented.h"

namespace tarra {

class CCTransitionZoomFlipY : public CCTransitionSceneOriented {
public:
    static CCTransitionZoomFlipY* create(float t, CCScene* s, tOrientation o);
    // With the orientation kCCTransitionOrientationUpOver.
    static CCTransitionZoomFlipY* create(float t, CCScene* s);

    void onEnter() override;
};

}  // namespace tarra
