// Fades the tiles out in a sweep across the grid: each tile shrinks as the sweep reaches it and
// vanishes once past. This one sweeps from the bottom-left corner towards the top-right.
#pragma once

#include "effects/CCTiledGrid3DAction.h"
#include "scene/ccCreate.h"

namespace tarra {

class CCFadeOutTRTiles : public CCTiledGrid3DAction {
public:
    static CCFadeOutTRTiles* create(float duration, const CCSize& gridSize);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float time) override;

    // 1 shows the tile whole, 0 switches it off; in between it is shrunk by that factor.
    virtual float tileFactor(const CCSize& pos, float time);
    // The rest tile shrunk about its centre by the factor.
    virtual void shrinkTile(const CCPoint& pos, float distance);
};

// The creators of the sweep's variants, which differ only in their class.
template <typename T>
T* ccCreateFadeOutTiles(float duration, const CCSize& gridSize) {
    return ccAutoreleaseIfInitialised(
        new T(), [&](T* action) { return action->initWithDuration(duration, gridSize); });
}

}  // namespace tarra
