/*
 * Connects 3D grid actions to the target node's CCGrid3D. getGrid supplies a new grid of the
 * action's size, and canWorkOn accepts only a CCGrid3D of exactly that size. The vertex accessors
 * look the grid up afresh on every call through targetGrid, so a grid that was replaced or removed
 * is not written.
 */
#include "effects/CCGrid3DAction.h"

#include "effects/CCGrid3D.h"
#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCGrid3DAction* CCGrid3DAction::create(float duration, const CCSize& gridSize) {
    return ccAutoreleaseIfInitialised(new CCGrid3DAction(), [&](CCGrid3DAction* action) {
        return action->initWithDuration(duration, gridSize);
    });
}

CCObject* CCGrid3DAction::copyWithZone(CCZone* zone) {
    return ccCopyWithBase<CCGrid3DAction, CCGridAction>(this, zone);
}

// The grid is autoreleased, and null when it cannot be built, a case CCGridAction::start logs.
CCGridBase* CCGrid3DAction::getGrid() { return CCGrid3D::create(m_sGridSize); }

bool CCGrid3DAction::canWorkOn(CCGridBase* grid) const {
    // The size must match exactly, because vertex numbering depends on the height; a grid of
    // another size would be addressed wrongly.
    return dynamic_cast<CCGrid3D*>(grid) && grid->getGridSize().equals(m_sGridSize);
}

CCGrid3D* CCGrid3DAction::targetGrid() const {
    // No target, or a target without a grid, gives null, which canWorkOn rejects through the
    // failed dynamic_cast.
    CCGridBase* grid = m_pTarget ? m_pTarget->getGrid() : nullptr;
    return canWorkOn(grid) ? static_cast<CCGrid3D*>(grid) : nullptr;
}

ccVertex3F CCGrid3DAction::vertex(const CCPoint& position) {
    CCGrid3D* grid = targetGrid();
    return grid ? grid->vertex(position) : ccVertex3F{0, 0, 0};
}

ccVertex3F CCGrid3DAction::originalVertex(const CCPoint& position) {
    CCGrid3D* grid = targetGrid();
    return grid ? grid->originalVertex(position) : ccVertex3F{0, 0, 0};
}

void CCGrid3DAction::setVertex(const CCPoint& position, const ccVertex3F& vertex) {
    if (CCGrid3D* grid = targetGrid()) grid->setVertex(position, vertex);
}

}  // namespace tarra
