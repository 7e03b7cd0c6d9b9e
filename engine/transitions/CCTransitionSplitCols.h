// The picture splits into three columns that slide apart, the scenes swap, and the columns close again.
#pragma once

#include "transitions/CCTransition.h"
#include "transitions/CCTransitionEaseScene.h"

namespace tarra {

class CCTransitionSplitCols : public CCTransitionScene, public CCTransitionEaseScene {
public:
    static CCTransitionSplitCols* create(float t, CCScene* scene);

    void onEnter() override;
    CCActionInterval* easeActionWithAction(CCActionInterval* action) override;
    // The split effect run over half the duration.
    virtual CCActionInterval* action();
};

}  // namespace tarra
