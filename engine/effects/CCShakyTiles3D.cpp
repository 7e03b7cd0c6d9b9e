/*
 * Shakes every tile on each update: it copies the tile's rest quad, lets ccShakeTileQuad offset
 * its corners within the range (in depth too when asked), and writes the quad back.
 */
#include "effects/CCShakyTiles3D.h"

#include "effects/ccTileRandom.h"
#include "scene/ccCreate.h"

namespace tarra {

CCShakyTiles3D* CCShakyTiles3D::create(float duration, const CCSize& gridSize, int nRange, bool bShakeZ) {
    return ccAutoreleaseIfInitialised(new CCShakyTiles3D(), [&](CCShakyTiles3D* action) {
        return action->initWithDuration(duration, gridSize, nRange, bShakeZ);
    });
}

bool CCShakyTiles3D::initWithDuration(float duration, const CCSize& gridSize, int nRange, bool bShakeZ) {
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
    m_nRandrange = nRange;
    m_bShakeZ = bShakeZ;
    return true;
}

CCObject* CCShakyTiles3D::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCShakyTiles3D, CCTiledGrid3DAction>(this, zone);
    copy->initWithDuration(m_fDuration, m_sGridSize, m_nRandrange, m_bShakeZ);
    return copy;
}

// Time is ignored. Starting from originalTile on each update keeps the shake centred on the rest
// place instead of drifting.
void CCShakyTiles3D::update(float) {
    forEachTile([this](int i, int j) {
        const CCPoint pos{float(i), float(j)};
        ccTileQuad coords = originalTile(pos);
        ccShakeTileQuad(&coords, m_nRandrange, m_bShakeZ);
        setTile(pos, coords);
    });
}

}  // namespace tarra
