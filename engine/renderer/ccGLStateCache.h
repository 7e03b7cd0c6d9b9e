// Process-wide cache of the GL state the engine changes (program, textures, blending, vertex
// attribute arrays, VAO): each call reaches GL only when the requested state differs from the
// remembered one. Draw code changes this state only through these functions.
#pragma once

#include "renderer/CCGL.h"

namespace tarra {

// Node server-state flags accepted by ccGLEnable.
enum ccGLServerState {
    CC_GL_ALPHA_TEST = 1 << 0,
    CC_GL_BLEND = 1 << 3,
    CC_GL_ALL = CC_GL_BLEND,
};

// Forgets everything (and frees the matrix stacks) so every later request reaches GL again.
void ccGLInvalidateStateCache();

void ccGLUseProgram(GLuint program);
void ccGLDeleteProgram(GLuint program);

// (GL_ONE, GL_ZERO) switches blending off; every other pair switches it on.
void ccGLBlendFunc(GLenum sfactor, GLenum dfactor);
void ccGLBlendResetToCache();

void ccSetProjectionMatrixDirty();
bool ccIsProjectionMatrixDirty();

// Bit 1 position, 2 colour, 4 texture coordinates; binds VAO 0 first.
void ccGLEnableVertexAttribs(unsigned int flags);

void ccGLBindTexture2D(GLuint textureId);
// Leaves `textureUnit` active when it binds.
void ccGLBindTexture2DN(GLuint textureUnit, GLuint textureId);
void ccGLDeleteTexture(GLuint textureId);
void ccGLDeleteTextureN(GLuint textureUnit, GLuint textureId);

void ccGLBindVAO(GLuint vaoId);

// Accepts the node's server-state flags; blending is governed by ccGLBlendFunc alone.
void ccGLEnable(ccGLServerState flags);

// GL draw calls issued since the statistics last read and reset the counter.
extern unsigned int g_uNumberOfDraws;

#define CC_INCREMENT_GL_DRAWS(n) (::tarra::g_uNumberOfDraws += (n))

}  // namespace tarra
