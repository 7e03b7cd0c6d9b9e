// Flips the screen about the horizontal axis: the outgoing scene turns away, the incoming one turns in.
#pragma once

#include "transitions/CCTransitionSceneOriented.h"

namespace tarra {

class CCTransitionFlipY : public CCTransitionSceneOriented {
public:
    static CCTransitionFlipY* create(float t, CCScene* s, tOrientation o);
    // With the orientation kCCTransitionOrientationUpOver.
    static CCTransitionFlipY* create(float t, CCScene* s);

    void onEnter() override;
};

}  // namespace tarra
