// The outgoing scene's tiles switch off in a shuffled order, revealing the incoming scene below.
#pragma once

#include "transitions/CCTransition.h"
#include "transitions/CCTransitionEaseScene.h"

namespace tarra {

class CCTransitionTurnOffTiles : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionTurnOffTiles* create(float t, CCScene* scene);

    void onEnter() override;
    void sceneOrder() override;
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
};

}  // namespace tarra
