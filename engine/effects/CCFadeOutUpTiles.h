// The tile fade-out sweeping from the bottom row upwards; tiles flatten vertically.
#pragma once

#include "effects/CCFadeOutTRTiles.h"

namespace tarra {

class CCFadeOutUpTiles : public CCFadeOutTRTiles {
public:
    static CCFadeOutUpTiles* create(float duration, const CCSize& gridSize);

    CCObject* copyWithZone(CCZone* zone) override;
    float tileFactor(const CCSize& pos, float time) override;
    // Flattens the tile vertically about its centre, keeping its width.
    void shrinkTile(const CCPoint& pos, float distance) override;
};

}  // namespace tarra
