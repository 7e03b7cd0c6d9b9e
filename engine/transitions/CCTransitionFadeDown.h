// The outgoing scene's tiles fade out from the top row downwards, revealing the incoming scene below.
#pragma once

#include "transitions/CCTransitionFadeTR.h"

namespace tarra {

class CCTransitionFadeDown : public CCTransitionFadeTR {
public:
    static CCTransitionFadeDown* create(float t, CCScene* scene);

    CCActionInterval* actionWithSize(const CCSize& size) override;
};

}  // namespace tarra
