// The tile fade-out sweeping from the top-right corner towards the bottom-left.
#pragma once

#include "effects/CCFadeOutTRTiles.h"

namespace tarra {

class CCFadeOutBLTiles : public CCFadeOutTRTiles {
public:
    static CCFadeOutBLTiles* create(float duration, const CCSize& gridSize);

    CCObject* copyWithZone(CCZone* zone) override;
    float tileFactor(const CCSize& pos, float time) override;
};

}  // namespace tarra
