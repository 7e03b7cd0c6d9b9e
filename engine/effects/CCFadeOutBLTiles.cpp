#include "effects/CCFadeOutBLTiles.h"

#include <cmath>

namespace tarra {

CCFadeOutBLTiles* CCFadeOutBLTiles::create(float duration, const CCSize& gridSize) {
    return ccCreateFadeOutTiles<CCFadeOutBLTiles>(duration, gridSize);
}

CCObject* CCFadeOutBLTiles::copyWithZone(CCZone* zone) {
    return ccCopyWithBase<CCFadeOutBLTiles, CCTiledGrid3DAction>(this, zone);
}

// Factor ((W+H)(1-t)/(i+j))^6. Example: a 4×4 grid at t = 0.5 has mx+my = 4, so tile (3,3) gets
// (4/6)^6 ≈ 0.088 and tile (1,1) gets 2^6 = 64, whole. At t = 1 every other tile gets 0.
float CCFadeOutBLTiles::tileFactor(const CCSize& pos, float time) {
    const float mx = m_sGridSize.width * (1.0f - time);
    const float my = m_sGridSize.height * (1.0f - time);
    // Tile (0,0) would divide by zero, so it gets 1.
    if (pos.width + pos.height == 0.0f) return 1.0f;
    return std::pow((mx + my) / (pos.width + pos.height), 6.0f);
}

}  // namespace tarra
