// The outgoing scene's tiles fade out from the bottom row upwards, revealing the incoming scene below.
#pragma once

#include "transitions/CCTransitionFadeTR.h"

namespace tarra {

class CCTransitionFadeUp : public CCTransitionFadeTR {
public:
    static CCTransitionFadeUp* create(float t, CCScene* scene);

    CCActionInterval* actionWithSize(const CCSize& size) override;
};

}  // namespace tarra
