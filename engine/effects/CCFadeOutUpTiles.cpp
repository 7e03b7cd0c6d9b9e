#include "effects/CCFadeOutUpTiles.h"

#include <cmath>

namespace tarra {

CCFadeOutUpTiles* CCFadeOutUpTiles::create(float duration, const CCSize& gridSize) {
    return ccCreateFadeOutTiles<CCFadeOutUpTiles>(duration, gridSize);
}

CCObject* CCFadeOutUpTiles::copyWithZone(CCZone* zone) {
    return ccCopyWithBase<CCFadeOutUpTiles, CCTiledGrid3DAction>(this, zone);
}

// Factor (j/(H t))^6. Example: H = 4 at t = 0.5 gives ny = 2, so row 1 gets 0.5^6 ≈ 0.016 and row
// 3 gets 1.5^6, whole.
float CCFadeOutUpTiles::tileFactor(const CCSize& pos, float time) {
    const float ny = m_sGridSize.height * time;
    if (ny == 0.0f) return 1.0f;
    return std::pow(pos.height / ny, 6.0f);
}

void CCFadeOutUpTiles::shrinkTile(const CCPoint& pos, float distance) {
    ccTileQuad coords = originalTile(pos);
    // Only the y coordinates move inwards, by half a step times (1 - distance); the x coordinates
    // stay as they are.
    const float b = gridStep().y / 2 * (1.0f - distance);
    coords.bl.y += b;
    coords.br.y += b;
    coords.tl.y -= b;
    coords.tr.y -= b;
    setTile(pos, coords);
}

}  // namespace tarra
