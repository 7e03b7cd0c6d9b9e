/*
 * Sweeps tiles out by a per-tile factor. update() visits every grid cell, asks the overridable
 * tileFactor for a factor, and then switches the tile off at exactly 0, shrinks it below 1, or
 * restores its rest shape otherwise. The variants override tileFactor, and some also override
 * shrinkTile, to change the sweep's direction and the tile's shape.
 */
#include "effects/CCFadeOutTRTiles.h"

#include <cmath>

namespace tarra {

CCFadeOutTRTiles* CCFadeOutTRTiles::create(float duration, const CCSize& gridSize) {
    return ccCreateFadeOutTiles<CCFadeOutTRTiles>(duration, gridSize);
}

CCObject* CCFadeOutTRTiles::copyWithZone(CCZone* zone) {
    return ccCopyWithBase<CCFadeOutTRTiles, CCTiledGrid3DAction>(this, zone);
}

// Factor ((i+j)/((W+H)t))^6. Example: a 4×4 grid at t = 0.5 has nx+ny = 4, so tile (1,1) gets
// (2/4)^6 ≈ 0.016 and tile (3,3) gets 1.5^6 ≈ 11.4, whole. At t = 0 the guard shows every tile
// whole.
float CCFadeOutTRTiles::tileFactor(const CCSize& pos, float time) {
    const float nx = m_sGridSize.width * time;
    const float ny = m_sGridSize.height * time;
    if (nx + ny == 0.0f) return 1.0f;
    return std::pow((pos.width + pos.height) / (nx + ny), 6.0f);
}

void CCFadeOutTRTiles::shrinkTile(const CCPoint& pos, float distance) {
    ccTileQuad coords = originalTile(pos);
    const CCPoint step = gridStep();
    // Each corner moves inwards by half a step times (1 - distance). Example: with a 32-pixel step
    // and distance 0.5, a = 8, so the tile becomes 16 wide, centred.
    const float a = step.x / 2 * (1.0f - distance);
    const float b = step.y / 2 * (1.0f - distance);
    coords.bl.x += a;
    coords.bl.y += b;
    coords.br.x -= a;
    coords.br.y += b;
    coords.tl.x += a;
    coords.tl.y -= b;
    coords.tr.x -= a;
    coords.tr.y -= b;
    setTile(pos, coords);
}

void CCFadeOutTRTiles::update(float time) {
    forEachTile([this, time](int i, int j) {
        const CCPoint pos{float(i), float(j)};
        const float distance = tileFactor(CCSize(float(i), float(j)), time);
        // The comparison is exact, so only a factor of exactly 0 switches a tile off; small
        // positive factors still draw a tiny tile.
        if (distance == 0.0f) {
            switchOffTile(pos);
        } else if (distance < 1.0f) {
            shrinkTile(pos, distance);
        } else {
            restoreTile(pos);
        }
    });
}

}  // namespace tarra
