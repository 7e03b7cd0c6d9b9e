// Base of the actions that deform a node's picture: holds the grid size and, when started, gives
// the target a grid of the subclass's kind or reuses the one it has.
#pragma once

#include "actions/CCActionInterval.h"
#include "base/CCGeometry.h"

namespace tarra {

class CCGridBase;

class CCGridAction : public CCActionInterval {
public:
    static CCGridAction* create(float duration, const CCSize& gridSize);
    virtual bool initWithDuration(float duration, const CCSize& gridSize);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    CCActionInterval* reverse() override;

    // A new autoreleased grid of the action's kind and size; none for the bare grid action.
    virtual CCGridBase* getGrid();

    const CCSize& getGridSize() const { return m_sGridSize; }

protected:
    // Whether the action can keep working on `grid`: one of its kind and of its size.
    virtual bool canWorkOn(CCGridBase* grid) const;

    CCSize m_sGridSize;
};

}  // namespace tarra
