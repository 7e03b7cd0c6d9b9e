// Flips the screen about a diagonal axis: the outgoing scene turns away, the incoming one turns in.
#pragma once

#include "transitions/CCTransitionSceneOriented.h"

namespace tarra {

class CCTransitionFlipAngular : public CCTransitionSceneOriented {
public:
    static CCTransitionFlipAngular* create(float t, CCScene* s, tOrientation o);
    // With the orientation kCCTransitionOrientationRightOver.
    static CCTransitionFlipAngular* create(float t, CCScene* s);

    void onEnter() override;
};

}  // namespace tarra
