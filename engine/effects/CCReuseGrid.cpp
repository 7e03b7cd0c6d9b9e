/*
 * Implements CCReuseGrid, an instant action that on start adds its count to the reuse count of the
 * target's active grid. CCGridAction::start then reuses that grid instead of replacing it.
 */
#include "effects/CCReuseGrid.h"

#include "effects/CCGrid.h"
#include "scene/CCNode.h"

namespace tarra {

CCReuseGrid* CCReuseGrid::create(int times) {
    auto* action = new CCReuseGrid();
    action->initWithCount(times);
    action->autorelease();
    return action;
}

bool CCReuseGrid::initWithCount(int times) {
    m_nTimes = times;
    return true;
}

CCObject* CCReuseGrid::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCReuseGrid, CCActionInstant>(this, zone);
    copy->initWithCount(m_nTimes);
    return copy;
}

void CCReuseGrid::start(CCNode* target) {
    CCActionInstant::start(target);
    CCGridBase* grid = target->getGrid();
    // Nothing is added when the grid is missing or inactive. A negative count lowers the reuse
    // count.
    if (grid && grid->isActive()) grid->setReuseGrid(grid->getReuseGrid() + m_nTimes);
}

}  // namespace tarra
