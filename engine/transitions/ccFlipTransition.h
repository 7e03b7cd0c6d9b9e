// What the six flip transitions share: the outgoing scene turns edge-on about an axis through the
// orbit camera and hides; then the incoming scene comes into view edge-on and turns to face the
// viewer. The zoom variants shrink the outgoing scene to half and grow the incoming one back.
#pragma once

#include "transitions/CCTransitionSceneOriented.h"

namespace tarra {

struct ccFlipAxis {
    // The orientation that picks the angle set turning about Z by +90 degrees.
    tOrientation forwardOrientation;
    float inAngleX;
    float outAngleX;
};

void ccStartFlip(CCTransitionSceneOriented* transition, const ccFlipAxis& axis, bool zoom);

}  // namespace tarra
