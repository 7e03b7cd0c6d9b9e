/*
 * Effect base that hands out a fresh CCTiledGrid3D sized to the action and lets subclasses read
 * and write single tiles of the target node's grid. Every tile accessor first looks the grid up
 * again through targetGrid(). If the target has no grid, or has one of another kind or size, reads
 * return an all-zero quad and writes do nothing.
 */
#include "effects/CCTiledGrid3DAction.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCTiledGrid3DAction* CCTiledGrid3DAction::create(float duration, const CCSize& gridSize) {
    return ccAutoreleaseIfInitialised(new CCTiledGrid3DAction(), [&](CCTiledGrid3DAction* action) {
        return action->initWithDuration(duration, gridSize);
    });
}

CCObject* CCTiledGrid3DAction::copyWithZone(CCZone* zone) {
    return ccCopyWithBase<CCTiledGrid3DAction, CCGridAction>(this, zone);
}

// Each call builds a new grid at the action's own size, so canWorkOn accepts it.
CCGridBase* CCTiledGrid3DAction::getGrid() { return CCTiledGrid3D::create(m_sGridSize); }

bool CCTiledGrid3DAction::canWorkOn(CCGridBase* grid) const {
    // A null grid fails the dynamic_cast, and the && then keeps getGridSize from being called on
    // it. A 10x10 grid is refused by an action made for 8x8.
    return dynamic_cast<CCTiledGrid3D*>(grid) && grid->getGridSize().equals(m_sGridSize);
}

CCTiledGrid3D* CCTiledGrid3DAction::targetGrid() const {
    // The grid is looked up on every call and never cached, so a target that swaps or drops its
    // grid mid-action is noticed at once.
    CCGridBase* grid = m_pTarget ? m_pTarget->getGrid() : nullptr;
    return canWorkOn(grid) ? static_cast<CCTiledGrid3D*>(grid) : nullptr;
}

CCPoint CCTiledGrid3DAction::gridStep() const {
    CCTiledGrid3D* grid = targetGrid();
    return grid ? grid->getStep() : CCPoint();
}

ccTileQuad CCTiledGrid3DAction::tile(const CCPoint& position) {
    CCTiledGrid3D* grid = targetGrid();
    return grid ? grid->tile(position) : ccTileQuad{};
}

ccTileQuad CCTiledGrid3DAction::originalTile(const CCPoint& position) {
    CCTiledGrid3D* grid = targetGrid();
    return grid ? grid->originalTile(position) : ccTileQuad{};
}

void CCTiledGrid3DAction::setTile(const CCPoint& position, const ccTileQuad& coords) {
    if (CCTiledGrid3D* grid = targetGrid()) grid->setTile(position, coords);
}

// Copies the rest quad over the current one, undoing both a switch-off and any earlier move.
void CCTiledGrid3DAction::restoreTile(const CCPoint& position) { setTile(position, originalTile(position)); }

void CCTiledGrid3DAction::switchOffTile(const CCPoint& position) { setTile(position, ccTileQuad{}); }

}  // namespace tarra
