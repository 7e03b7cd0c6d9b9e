// A transition with an orientation, whose meaning each flip transition defines.
#pragma once

#include "transitions/CCTransition.h"

namespace tarra {

typedef enum {
    kCCTransitionOrientationLeftOver = 0,
    kCCTransitionOrientationRightOver = 1,
    kCCTransitionOrientationUpOver = 0,
    kCCTransitionOrientationDownOver = 1,
} tOrientation;

class CCTransitionSceneOriented : public CCTransitionScene {
public:
    static CCTransitionSceneOriented* create(float t, CCScene* scene, tOrientation orientation);
    using CCTransitionScene::initWithDuration;
    // False when the base initialisation fails.
    virtual bool initWithDuration(float t, CCScene* scene, tOrientation orientation);

    tOrientation getOrientation() const { return m_eOrientation; }

protected:
    tOrientation m_eOrientation = kCCTransitionOrientationLeftOver;
};

}  // namespace tarra
