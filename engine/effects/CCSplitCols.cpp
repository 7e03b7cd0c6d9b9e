/*
 * Implements CCSplitCols on an nCols x 1 tiled grid. start records the window height in pixels.
 * Each update shifts every column's rest quad vertically by that height times time, odd columns up
 * and even ones down, so at time 1 each column has moved a full window height.
 */
#include "effects/CCSplitCols.h"

#include "director/CCDirector.h"
#include "scene/ccCreate.h"

namespace tarra {

CCSplitCols* CCSplitCols::create(float duration, unsigned int nCols) {
    return ccAutoreleaseIfInitialised(
        new CCSplitCols(), [&](CCSplitCols* action) { return action->initWithDuration(duration, nCols); });
}

bool CCSplitCols::initWithDuration(float duration, unsigned int nCols) {
    m_nCols = nCols;
    // The grid has a single row, so each tile is a whole column.
    return CCTiledGrid3DAction::initWithDuration(duration, CCSize(float(nCols), 1));
}

CCObject* CCSplitCols::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCSplitCols, CCTiledGrid3DAction>(this, zone);
    copy->initWithDuration(m_fDuration, m_nCols);
    return copy;
}

void CCSplitCols::start(CCNode* target) {
    CCTiledGrid3DAction::start(target);
    m_winSize = CCDirector::sharedDirector()->getWinSizeInPixels();
}

void CCSplitCols::update(float time) {
    // Bounded by the grid width, which the initialiser set from the same count as m_nCols.
    for (int i = 0; float(i) < m_sGridSize.width; ++i) {
        const CCPoint pos{float(i), 0};
        ccTileQuad coords = originalTile(pos);
        // For example, with a window 480 pixels high at time 0.5, column 1 rises 240 pixels and
        // column 0 drops 240.
        const float direction = i % 2 == 1 ? 1.0f : -1.0f;
        const float dy = direction * m_winSize.height * time;
        coords.bl.y += dy;
        coords.br.y += dy;
        coords.tl.y += dy;
        coords.tr.y += dy;
        setTile(pos, coords);
    }
}

}  // namespace tarra
