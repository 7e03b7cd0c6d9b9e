/*
 * Builds and addresses the shared-vertex mesh of a CCGrid3D. calculateVertexPoints lays out
 * (W+1)(H+1) vertices and six indices per cell, then copies the vertices into the rest mesh.
 * vertex, originalVertex and setVertex turn a grid position into a vertex number, then read or
 * write the current or rest mesh. Drawing and reuse are handed to the mesh, together with the
 * grid's shader and reuse count.
 */
#include "effects/CCGrid3D.h"

#include <algorithm>

#include "renderer/CCTexture2D.h"

namespace tarra {

CCGrid3D* CCGrid3D::create(const CCSize& gridSize) { return createGrid<CCGrid3D>(gridSize); }

CCGrid3D* CCGrid3D::create(const CCSize& gridSize, CCTexture2D* texture, bool flipped) {
    return createGrid<CCGrid3D>(gridSize, texture, flipped);
}

// Counts vertices as (W+1)(H+1) in double, so large sizes cannot overflow. A 255 x 255 grid has
// 65536 vertices, numbered 0 to 65535, and just fits.
bool CCGrid3D::fitsIndexRange(const CCSize& gridSize) const {
    return (double(gridSize.width) + 1) * (double(gridSize.height) + 1) <= 65536.0;
}

size_t CCGrid3D::vertexNumber(const CCPoint& pos) const {
    // There is no bounds check, so a position outside 0..W, 0..H indexes past the mesh. For
    // example, with H = 3, position (2, 1) is vertex 2 * 4 + 1 = 9.
    return size_t(pos.x * (m_gridSize.height + 1) + pos.y);
}

ccVertex3F CCGrid3D::vertex(const CCPoint& pos) const { return m_mesh.vertices[vertexNumber(pos)]; }

ccVertex3F CCGrid3D::originalVertex(const CCPoint& pos) const {
    return m_mesh.originalVertices[vertexNumber(pos)];
}

void CCGrid3D::setVertex(const CCPoint& pos, const ccVertex3F& vertex) {
    m_mesh.vertices[vertexNumber(pos)] = vertex;
}

void CCGrid3D::blit() { m_mesh.blit(m_shaderProgram); }

void CCGrid3D::reuse() { m_mesh.reuse(&m_reuseGrid); }

void CCGrid3D::calculateVertexPoints() {
    const ccGridTexture texture{float(m_texture->getPixelsWide()), float(m_texture->getPixelsHigh()),
                                m_texture->getContentSizeInPixels().height, m_textureFlipped};
    const auto w = unsigned(m_gridSize.width);
    const auto h = unsigned(m_gridSize.height);
    // Sizes every vertex and W*H*6 indices up front, because the loops write into them by
    // position.
    m_mesh.resize(size_t(w + 1) * (h + 1), size_t(w) * h * 6);

    for (unsigned x = 0; x < w; ++x) {
        for (unsigned y = 0; y < h; ++y) {
            const float x1 = float(x) * m_step.x;
            const float x2 = x1 + m_step.x;
            const float y1 = float(y) * m_step.y;
            const float y2 = y1 + m_step.y;

            // a, b, c and d are the cell's bottom-left, bottom-right, top-right and top-left
            // corners. The uint16_t casts keep their value only because the initialiser refuses
            // grids whose vertices need more than 16 bits.
            const auto a = uint16_t(x * (h + 1) + y);
            const auto b = uint16_t((x + 1) * (h + 1) + y);
            const auto c = uint16_t((x + 1) * (h + 1) + y + 1);
            const auto d = uint16_t(x * (h + 1) + y + 1);
            // Two triangles per cell, a-b-d and b-c-d, sharing the b-d diagonal.
            const uint16_t cell[6] = {a, b, d, b, c, d};
            // Index blocks are laid out row by row (y * W + x), unlike the column-major vertex
            // numbers. For example, with W = 4, cell (1, 2) starts at index 6 * 9 = 54.
            std::copy(cell, cell + 6, m_mesh.indices.begin() + 6 * (y * w + x));

            // Neighbouring cells write a shared corner again with the same position, so the last
            // write equals the first.
            m_mesh.setRestVertex(a, x1, y1, texture);
            m_mesh.setRestVertex(b, x2, y1, texture);
            m_mesh.setRestVertex(c, x2, y2, texture);
            m_mesh.setRestVertex(d, x1, y2, texture);
        }
    }
    // Snapshot of the rest positions, which originalVertex reads and actions start from on each
    // update.
    m_mesh.originalVertices = m_mesh.vertices;
}

}  // namespace tarra
