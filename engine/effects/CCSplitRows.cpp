/*
 * Implements CCSplitRows on a 1 x nRows tiled grid. start records the window width in pixels. Each
 * update shifts every row's rest quad sideways by that width times time, odd rows right and even
 * ones left, so at time 1 each row has moved a full window width.
 */
#include "effects/CCSplitRows.h"

#include "director/CCDirector.h"
#include "scene/ccCreate.h"

namespace tarra {

CCSplitRows* CCSplitRows::create(float duration, unsigned int nRows) {
    return ccAutoreleaseIfInitialised(
        new CCSplitRows(), [&](CCSplitRows* action) { return action->initWithDuration(duration, nRows); });
}

bool CCSplitRows::initWithDuration(float duration, unsigned int nRows) {
    m_nRows = nRows;
    // The grid has a single column, so each tile is a whole row.
    return CCTiledGrid3DAction::initWithDuration(duration, CCSize(1, float(nRows)));
}

CCObject* CCSplitRows::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCSplitRows, CCTiledGrid3DAction>(this, zone);
    copy->initWithDuration(m_fDuration, m_nRows);
    return copy;
}

void CCSplitRows::start(CCNode* target) {
    CCTiledGrid3DAction::start(target);
    m_winSize = CCDirector::sharedDirector()->getWinSizeInPixels();
}

void CCSplitRows::update(float time) {
    // Bounded by the grid height, which the initialiser set from the same count as m_nRows.
    for (int j = 0; float(j) < m_sGridSize.height; ++j) {
        const CCPoint pos{0, float(j)};
        ccTileQuad coords = originalTile(pos);
        // For example, with a window 640 pixels wide at time 0.25, row 1 moves 160 pixels right
        // and row 0 moves 160 left.
        const float direction = j % 2 == 1 ? 1.0f : -1.0f;
        const float dx = direction * m_winSize.width * time;
        coords.bl.x += dx;
        coords.br.x += dx;
        coords.tl.x += dx;
        coords.tr.x += dx;
        setTile(pos, coords);
    }
}

}  // namespace tarra
