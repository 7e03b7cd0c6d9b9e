// The renderer's own model-view, projection and texture matrix stacks, with an interface shaped
// like the classic OpenGL matrix-mode calls. Main thread only. No set-up call is needed: the first
// call of any function but kmGLPopMatrix and kmGLFreeAll builds the three stacks, each holding one
// identity, with the model-view stack current.
#pragma once

#include "math/mat4.h"

namespace tarra {

typedef unsigned int kmGLEnum;

// The OpenGL matrix-mode values (GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE).
constexpr kmGLEnum KM_GL_MODELVIEW = 0x1700;
constexpr kmGLEnum KM_GL_PROJECTION = 0x1701;
constexpr kmGLEnum KM_GL_TEXTURE = 0x1702;

// Selects the current stack; any other mode asserts "Invalid matrix mode specified".
void kmGLMatrixMode(kmGLEnum mode);
// Pushes a copy of the current top.
void kmGLPushMatrix(void);
// Asserts "Cannot Pop empty matrix stack" before the stacks exist.
void kmGLPopMatrix(void);
void kmGLLoadIdentity(void);
void kmGLLoadMatrix(const kmMat4* pIn);
// top = top x pIn.
void kmGLMultMatrix(const kmMat4* pIn);
void kmGLTranslatef(float x, float y, float z);
// Angle in degrees; the axis need not be of unit length.
void kmGLRotatef(float angle, float x, float y, float z);
void kmGLScalef(float x, float y, float z);
// Copies the top of the stack of that mode; any other mode leaves pOut untouched.
void kmGLGetMatrix(kmGLEnum mode, kmMat4* pOut);
// Frees the three stacks; the next call rebuilds them with the model-view stack current.
void kmGLFreeAll(void);

}  // namespace tarra
