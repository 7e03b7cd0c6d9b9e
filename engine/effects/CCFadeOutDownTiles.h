// The tile fade-out sweeping from the top row downwards; tiles flatten vertically.
#pragma once

#include "effects/CCFadeOutUpTiles.h"

namespace tarra {

class CCFadeOutDownTiles : public CCFadeOutUpTiles {
public:
    static CCFadeOutDownTiles* create(float duration, const CCSize& gridSize);

    CCObject* copyWithZone(CCZone* zone) override;
    float tileFactor(const CCSize& pos, float time) override;
};

}  // namespace tarra
