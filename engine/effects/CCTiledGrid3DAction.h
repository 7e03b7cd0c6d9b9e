// A grid action drawing through a CCTiledGrid3D: its subclasses, the tile effects, move
// separate tiles.
#pragma once

#include "effects/CCGridAction.h"
#include "effects/CCTiledGrid3D.h"

namespace tarra {

class CCTiledGrid3DAction : public CCGridAction {
public:
    static CCTiledGrid3DAction* create(float duration, const CCSize& gridSize);

    CCObject* copyWithZone(CCZone* zone) override;
    CCGridBase* getGrid() override;

    // The tile at a grid position of the target grid's current or rest tiles; an all-zero quad
    // when the target no longer holds a grid this action works on.
    ccTileQuad tile(const CCPoint& position);
    ccTileQuad originalTile(const CCPoint& position);
    void setTile(const CCPoint& position, const ccTileQuad& coords);
    // The tile back at its rest quad, or switched off (an all-zero quad, which draws nothing).
    void restoreTile(const CCPoint& position);
    void switchOffTile(const CCPoint& position);

protected:
    bool canWorkOn(CCGridBase* grid) const override;
    CCTiledGrid3D* targetGrid() const;
    // The size of one tile in the grid's coordinates; zero without a grid.
    CCPoint gridStep() const;

    // Calls f(i, j) for every tile, columns outer, rows inner.
    template <typename F>
    void forEachTile(F f) {
        for (int i = 0; float(i) < m_sGridSize.width; ++i) {
            for (int j = 0; float(j) < m_sGridSize.height; ++j) f(i, j);
        }
    }
};

}  // namespace tarra
