// The buffers both grid kinds draw from: texture coordinates, current and rest vertex
// positions, and 16-bit triangle indices. The grids differ only in how they lay them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "renderer/ccTypes.h"

namespace tarra {

class CCGLProgram;

// What a vertex's texture coordinate depends on: the whole texture's pixel size, the captured
// picture's pixel height and whether its rows are stored top-down.
struct ccGridTexture {
    float pixelsWide;
    float pixelsHigh;
    float imageHigh;
    bool flipped;
};

struct ccGridMesh {
    std::vector<float> texCoordinates;  // u, v per vertex
    std::vector<ccVertex3F> vertices;
    std::vector<ccVertex3F> originalVertices;
    std::vector<uint16_t> indices;

    // Sized for a fresh layout; every entry is written by the grid afterwards.
    void resize(size_t vertexCount, size_t indexCount);
    // One indexed draw of every triangle with the texture bound by the caller.
    void blit(CCGLProgram* program) const;
    // The current deformation becomes the rest state while reuses remain.
    void reuse(int* reuseGrid);
    // Rest vertex at (px, py) with its texture coordinate, numbered n.
    void setRestVertex(size_t n, float px, float py, const ccGridTexture& texture);
};

}  // namespace tarra
