// The outgoing scene's tiles fade out from the bottom-left towards the top-right, revealing the incoming
// scene below.
#pragma once

#include "transitions/CCTransition.h"
#include "transitions/CCTransitionEaseScene.h"

namespace tarra {

class CCTransitionFadeTR : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionFadeTR* create(float t, CCScene* scene);

    void onEnter() override;
    void sceneOrder() override;
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
    // The tile effect of the sweep over a grid of that size.
    virtual CCActionInterval* actionWithSize(const CCSize& size);
};

}  // namespace tarra
