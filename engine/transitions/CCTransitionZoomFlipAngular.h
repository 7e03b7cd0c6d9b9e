// Flips the screen about a diagonal axis while zooming out and back in.
#pragma once

#include "transitions/CCTransitionSceneOriented.h"

namespace tarra {

class CCTransitionZoomFlipAngular : public CCTransitionSceneOriented {
public:
    static CCTransitionZoomFlipAngular* create(float t, CCScene* s, tOrientation o);
    // With the orientation kCCTransitionOrientationRightOver.
    static CCTransitionZoomFlipAngular* create(float t, CCScene* s);

    void onEnter() override;
};

}  // namespace tarra
