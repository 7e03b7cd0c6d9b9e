/*
 * Implements CCStopGrid. On start it deactivates the target's grid when that grid is active, which
 * also puts the director's projection back.
 */
#include "effects/CCStopGrid.h"

#include "effects/CCGrid.h"
#include "scene/CCNode.h"

namespace tarra {

CCStopGrid* CCStopGrid::create() {
    auto* action = new CCStopGrid();
    action->autorelease();
    return action;
}

CCObject* CCStopGrid::copyWithZone(CCZone* zone) {
    return ccCopyWithBase<CCStopGrid, CCActionInstant>(this, zone);
}

void CCStopGrid::start(CCNode* target) {
    CCActionInstant::start(target);
    CCGridBase* grid = target->getGrid();
    // A missing or already inactive grid is left untouched.
    if (grid && grid->isActive()) grid->setActive(false);
}

}  // namespace tarra
