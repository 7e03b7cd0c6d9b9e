/*
 * Fills and draws the vertex buffers shared by the grids. resize clears them, setRestVertex writes
 * one vertex with its texture coordinate, blit draws everything as indexed triangles, and reuse
 * turns the current vertices into the rest ones.
 */
#include "effects/ccGridMesh.h"

#include "renderer/CCGL.h"
#include "renderer/CCGLProgram.h"
#include "renderer/ccGLStateCache.h"

namespace tarra {

void ccGridMesh::resize(size_t vertexCount, size_t indexCount) {
    texCoordinates.assign(vertexCount * 2, 0.0f);
    vertices.assign(vertexCount, ccVertex3F{0, 0, 0});
    indices.assign(indexCount, 0);
}

void ccGridMesh::setRestVertex(size_t n, float px, float py, const ccGridTexture& texture) {
    vertices[n] = ccVertex3F{px, py, 0};
    // With a texture 256 pixels wide, px = 64 gives u = 0.25.
    texCoordinates[2 * n] = px / texture.pixelsWide;
    // For a flipped picture, v is measured from the image's top. With imageHigh 100, py 20 and
    // pixelsHigh 128, v = 80 / 128 = 0.625.
    texCoordinates[2 * n + 1] = (texture.flipped ? texture.imageHigh - py : py) / texture.pixelsHigh;
}

void ccGridMesh::blit(CCGLProgram* program) const {
    // An empty index list draws nothing, so no GL state is touched.
    if (!program || indices.empty()) return;
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    program->use();
    program->setUniformsForBuiltins();
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 0, vertices.data());
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoordinates.data());
    // The index type is unsigned short, which matches the uint16_t indices, so a grid can number
    // at most 65536 vertices.
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    CC_INCREMENT_GL_DRAWS(1);
}

void ccGridMesh::reuse(int* reuseGrid) {
    // While the counter is positive, each call copies the deformed vertices into the rest ones and
    // uses up one reuse.
    if (*reuseGrid <= 0) return;
    originalVertices = vertices;
    --*reuseGrid;
}

}  // namespace tarra
