// A grid of separate quads, one per cell, so the captured picture breaks into tiles. Tile (x, y)
// is quad x * H + y: columns one after another, each bottom to top.
#pragma once

#include "effects/CCGrid.h"
#include "effects/ccGridMesh.h"

namespace tarra {

// One tile's corners: bottom-left, bottom-right, top-left, top-right.
struct ccTileQuad {
    ccVertex3F bl, br, tl, tr;
};

class CCTiledGrid3D : public CCGridBase {
public:
    static CCTiledGrid3D* create(const CCSize& gridSize);
    static CCTiledGrid3D* create(const CCSize& gridSize, CCTexture2D* texture, bool flipped);

    // Positions must lie inside the grid: 0 <= x < W, 0 <= y < H.
    ccTileQuad tile(const CCPoint& pos) const;
    ccTileQuad originalTile(const CCPoint& pos) const;
    void setTile(const CCPoint& pos, const ccTileQuad& coords);

    const ccGridMesh& getMesh() const { return m_mesh; }

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

protected:
    bool fitsIndexRange(const CCSize& gridSize) const override;

private:
    size_t firstVertex(const CCPoint& pos) const;

    ccGridMesh m_mesh;
};

}  // namespace tarra
