#include "effects/CCGridAction.h"

#include "actions/CCReverseTime.h"
#include "effects/CCGrid.h"
#include "platform/CCCommon.h"
#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCGridAction* CCGridAction::create(float duration, const CCSize& gridSize) {
    return ccAutoreleaseIfInitialised(new CCGridAction(), [&](CCGridAction* action) {
        return action->initWithDuration(duration, gridSize);
    });
}

bool CCGridAction::initWithDuration(float duration, const CCSize& gridSize) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_sGridSize = gridSize;
    return true;
}

CCObject* CCGridAction::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCGridAction, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_sGridSize);
    return copy;
}

bool CCGridAction::canWorkOn(CCGridBase*) const { return false; }

void CCGridAction::start(CCNode* target) {
    CCActionInterval::start(target);
    CCGridBase* grid = target->getGrid();

    // A grid kept for reuse is built on only when this action can address all of it; any other
    // grid is replaced, so the vertex and tile accessors never reach past its buffers.
    if (grid && grid->getReuseGrid() > 0 && grid->isActive() && canWorkOn(grid)) {
        grid->reuse();
        return;
    }

    CCGridBase* fresh = getGrid();
    if (!fresh) {
        CCLog("CCGridAction::start: no grid of %g x %g for this action", double(m_sGridSize.width),
              double(m_sGridSize.height));
        return;
    }
    if (grid && grid->isActive()) grid->setActive(false);
    target->setGrid(fresh);
    fresh->setActive(true);
}

CCActionInterval* CCGridAction::reverse() { return CCReverseTime::create(this); }

CCGridBase* CCGridAction::getGrid() { return nullptr; }

}  // namespace tarra
