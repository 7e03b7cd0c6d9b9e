/*
 * Builds and addresses the tiled mesh. calculateVertexPoints gives every cell its own four
 * vertices and six indices, then keeps a copy as the rest mesh. tile, originalTile and setTile
 * move one cell's four vertices as a ccTileQuad by byte copy, and the static_assert checks that
 * the quad matches four packed vertices. Drawing and reuse go to the mesh, together with the
 * grid's shader and reuse count.
 */
#include "effects/CCTiledGrid3D.h"

#include <cstring>

#include <algorithm>

#include "renderer/CCTexture2D.h"

namespace tarra {

static_assert(sizeof(ccTileQuad) == 4 * sizeof(ccVertex3F), "a tile quad is four packed vertices");

CCTiledGrid3D* CCTiledGrid3D::create(const CCSize& gridSize) { return createGrid<CCTiledGrid3D>(gridSize); }

CCTiledGrid3D* CCTiledGrid3D::create(const CCSize& gridSize, CCTexture2D* texture, bool flipped) {
    return createGrid<CCTiledGrid3D>(gridSize, texture, flipped);
}

bool CCTiledGrid3D::fitsIndexRange(const CCSize& gridSize) const {
    // Four vertices per tile: a 128 x 128 grid needs exactly 65536 and still fits, the last vertex
    // being number 65535.
    return 4.0 * double(gridSize.width) * double(gridSize.height) <= 65536.0;
}

size_t CCTiledGrid3D::firstVertex(const CCPoint& pos) const {
    // There is no bounds check. For example, with H = 3, tile (2, 1) is quad 7, whose vertices
    // start at 28.
    return 4 * size_t(pos.x * m_gridSize.height + pos.y);
}

ccTileQuad CCTiledGrid3D::tile(const CCPoint& pos) const {
    ccTileQuad quad;
    // The copied order bl, br, tl, tr matches the order in which calculateVertexPoints writes each
    // tile's vertices.
    std::memcpy(&quad, &m_mesh.vertices[firstVertex(pos)], sizeof quad);
    return quad;
}

ccTileQuad CCTiledGrid3D::originalTile(const CCPoint& pos) const {
    ccTileQuad quad;
    std::memcpy(&quad, &m_mesh.originalVertices[firstVertex(pos)], sizeof quad);
    return quad;
}

void CCTiledGrid3D::setTile(const CCPoint& pos, const ccTileQuad& coords) {
    std::memcpy(&m_mesh.vertices[firstVertex(pos)], &coords, sizeof coords);
}

void CCTiledGrid3D::blit() { m_mesh.blit(m_shaderProgram); }

void CCTiledGrid3D::reuse() { m_mesh.reuse(&m_reuseGrid); }

void CCTiledGrid3D::calculateVertexPoints() {
    const ccGridTexture texture{float(m_texture->getPixelsWide()), float(m_texture->getPixelsHigh()),
                                m_texture->getContentSizeInPixels().height, m_textureFlipped};
    const auto w = unsigned(m_gridSize.width);
    const auto h = unsigned(m_gridSize.height);
    const size_t n = size_t(w) * h;
    m_mesh.resize(n * 4, n * 6);

    size_t v = 0;
    for (unsigned x = 0; x < w; ++x) {
        for (unsigned y = 0; y < h; ++y) {
            const float x1 = float(x) * m_step.x;
            const float x2 = x1 + m_step.x;
            const float y1 = float(y) * m_step.y;
            const float y2 = y1 + m_step.y;
            // Corners are written bl, br, tl, tr, matching ccTileQuad, so the quad copies line up
            // with the mesh.
            m_mesh.setRestVertex(v++, x1, y1, texture);
            m_mesh.setRestVertex(v++, x2, y1, texture);
            m_mesh.setRestVertex(v++, x1, y2, texture);
            m_mesh.setRestVertex(v++, x2, y2, texture);
        }
    }
    for (size_t q = 0; q < n; ++q) {
        // Fits in 16 bits because initialisation accepts only grids with at most 65536 tile
        // vertices.
        const auto b = uint16_t(4 * q);
        // Triangles b, b+1, b+2 and b+1, b+2, b+3, that is bl-br-tl and br-tl-tr, sharing the
        // br-tl diagonal.
        const uint16_t quad[6] = {
            b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3)};
        std::copy(quad, quad + 6, m_mesh.indices.begin() + 6 * q);
    }
    // Rest copy, which originalTile reads and the tile actions rebuild from on each update.
    m_mesh.originalVertices = m_mesh.vertices;
}

}  // namespace tarra
