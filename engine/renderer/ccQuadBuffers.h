// GL buffers of an array of textured quads: a vertex array object over a dynamic vertex buffer of
// ccV3F_C4B_T2F_Quad and a static buffer of six indices per quad.
#pragma once

#include "renderer/CCGL.h"
#include "renderer/ccTypes.h"

namespace tarra {

// Two triangles a quad: 4i, 4i+1, 4i+2 and 4i+3, 4i+2, 4i+1 for quads 0 to quadCount - 1.
void ccFillQuadIndices(GLushort* indices, unsigned int quadCount);

// Creates the vertex array object and both buffers, fills them with quadCount quads and indices and
// points the position (positionSize floats: 3 for x, y, z or 2 for x, y), colour and texture
// attributes at the vertex layout. Leaves vertex array object 0 and no buffer bound.
void ccSetupQuadBuffers(GLuint* vao, GLuint buffers[2], const ccV3F_C4B_T2F_Quad* quads,
                        unsigned int quadCount, const GLushort* indices, GLint positionSize);

}  // namespace tarra
