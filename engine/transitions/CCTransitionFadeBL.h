// The outgoing scene's tiles fade out from the top-right towards the bottom-left, revealing the incoming
// scene below.
#pragma once

#include "transitions/CCTransitionFadeTR.h"

namespace tarra {

class CCTransitionFadeBL : public CCTransitionFadeTR {
public:
    static CCTransitionFadeBL* create(float t, CCScene* scene);

    CCActionInterval* actionWithSize(const CCSize& size) override;
};

}  // namespace tarra
