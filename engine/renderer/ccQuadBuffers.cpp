/*
 * Builds the GL objects for drawing a batch of textured quads as indexed triangles.
 * ccFillQuadIndices writes the index pattern into caller storage, and ccSetupQuadBuffers uploads
 * it together with the quad vertices into buffers recorded in a new vertex array object.
 */
#include "renderer/ccQuadBuffers.h"

#include <cstddef>

#include "renderer/ccGLStateCache.h"

namespace tarra {

void ccFillQuadIndices(GLushort* indices, unsigned int quadCount) {
    for (unsigned int i = 0; i < quadCount; ++i) {
        // Quad i uses vertices 4i to 4i+3: quad 2 gets 8, 9, 10, 11, 10, 9. The caller's array
        // must hold 6 * quadCount entries.
        const auto base = static_cast<GLushort>(i * 4);
        GLushort* idx = indices + i * 6;
        idx[0] = base;
        idx[1] = GLushort(base + 1);
        idx[2] = GLushort(base + 2);
        idx[3] = GLushort(base + 3);
        idx[4] = GLushort(base + 2);
        idx[5] = GLushort(base + 1);
    }
}

void ccSetupQuadBuffers(GLuint* vao, GLuint buffers[2], const ccV3F_C4B_T2F_Quad* quads,
                        unsigned int quadCount, const GLushort* indices, GLint positionSize) {
    glGenVertexArraysAPPLE(1, vao);
    // Bound through the state cache so its remembered VAO matches; the attribute and element
    // bindings below are recorded in this VAO.
    ccGLBindVAO(*vao);
    glGenBuffers(2, buffers);

    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quadCount * sizeof(ccV3F_C4B_T2F_Quad)), quads, GL_DYNAMIC_DRAW);

    // The three attributes interleave in one 24-byte vertex, located by field offsets.
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glVertexAttribPointer(kCCVertexAttrib_Position, positionSize, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(ccV3F_C4B_T2F, vertices)));
    glEnableVertexAttribArray(kCCVertexAttrib_Color);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(ccV3F_C4B_T2F, colors)));
    glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(ccV3F_C4B_T2F, texCoords)));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadCount * 6 * sizeof(GLushort)), indices,
                 GL_STATIC_DRAW);

    // The VAO is unbound before the element buffer, so unbinding does not clear the VAO's element
    // binding.
    ccGLBindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace tarra
