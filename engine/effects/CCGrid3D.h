// A grid whose cells share their corner vertices, so the captured picture bends as a whole.
// Vertex (i, j) is number i * (H + 1) + j: columns one after another, each bottom to top.
#pragma once

#include "effects/CCGrid.h"
#include "effects/ccGridMesh.h"

namespace tarra {

class CCGrid3D : public CCGridBase {
public:
    static CCGrid3D* create(const CCSize& gridSize);
    static CCGrid3D* create(const CCSize& gridSize, CCTexture2D* texture, bool flipped);

    // Positions must lie inside the grid: 0 <= i <= W, 0 <= j <= H.
    ccVertex3F vertex(const CCPoint& pos) const;
    ccVertex3F originalVertex(const CCPoint& pos) const;
    void setVertex(const CCPoint& pos, const ccVertex3F& vertex);

    const ccGridMesh& getMesh() const { return m_mesh; }

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

protected:
    bool fitsIndexRange(const CCSize& gridSize) const override;

private:
    size_t vertexNumber(const CCPoint& pos) const;

    ccGridMesh m_mesh;
};

}  // namespace tarra
