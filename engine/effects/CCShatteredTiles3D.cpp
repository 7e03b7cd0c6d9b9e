/*
 * Shatters the tiles once. The first update after initialisation displaces every rest quad through
 * ccShakeTileQuad and sets m_bOnce, so later updates leave the mesh as it is.
 */
#include "effects/CCShatteredTiles3D.h"

#include "effects/ccTileRandom.h"
#include "scene/ccCreate.h"

namespace tarra {

CCShatteredTiles3D* CCShatteredTiles3D::create(float duration, const CCSize& gridSize, int nRange,
                                               bool bShatterZ) {
    return ccAutoreleaseIfInitialised(new CCShatteredTiles3D(), [&](CCShatteredTiles3D* action) {
        return action->initWithDuration(duration, gridSize, nRange, bShatterZ);
    });
}

bool CCShatteredTiles3D::initWithDuration(float duration, const CCSize& gridSize, int nRange,
                                          bool bShatterZ) {
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
    // Cleared here so that a copy made by copyWithZone, which calls this initialiser, shatters on
    // its own first update.
    m_bOnce = false;
    m_nRandrange = nRange;
    m_bShatterZ = bShatterZ;
    return true;
}

CCObject* CCShatteredTiles3D::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCShatteredTiles3D, CCTiledGrid3DAction>(this, zone);
    copy->initWithDuration(m_fDuration, m_sGridSize, m_nRandrange, m_bShatterZ);
    return copy;
}

void CCShatteredTiles3D::update(float) {
    // Only the first update moves tiles, whatever its time.
    if (m_bOnce) return;
    forEachTile([this](int i, int j) {
        const CCPoint pos{float(i), float(j)};
        ccTileQuad coords = originalTile(pos);
        ccShakeTileQuad(&coords, m_nRandrange, m_bShatterZ);
        setTile(pos, coords);
    });
    m_bOnce = true;
}

}  // namespace tarra
