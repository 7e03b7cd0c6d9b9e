#include "effects/CCFadeOutDownTiles.h"

#include <cmath>

namespace tarra {

CCFadeOutDownTiles* CCFadeOutDownTiles::create(float duration, const CCSize& gridSize) {
    return ccCreateFadeOutTiles<CCFadeOutDownTiles>(duration, gridSize);
}

CCObject* CCFadeOutDownTiles::copyWithZone(CCZone* zone) {
    return ccCopyWithBase<CCFadeOutDownTiles, CCTiledGrid3DAction>(this, zone);
}

// Factor (H(1-t)/j)^6. Example: H = 4 at t = 0.5, row 3 gets (2/3)^6 ≈ 0.088 and row 1 gets 2^6,
// whole. Row 0 is kept whole to avoid dividing by zero.
float CCFadeOutDownTiles::tileFactor(const CCSize& pos, float time) {
    const float my = m_sGridSize.height * (1.0f - time);
    if (pos.height == 0.0f) return 1.0f;
    return std::pow(my / pos.height, 6.0f);
}

}  // namespace tarra
