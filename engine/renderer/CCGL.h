// The one place that includes OpenGL. Vertex array objects use the core/ARB entry points in place
// of the APPLE extension names the engine was first written against.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#define glGenVertexArraysAPPLE glGenVertexArrays
#define glBindVertexArrayAPPLE glBindVertexArray
#define glDeleteVertexArraysAPPLE glDeleteVertexArrays

// Vertex attribute indices shared by every program and vertex layout.
enum {
    kCCVertexAttrib_Position = 0,
    kCCVertexAttrib_Color = 1,
    kCCVertexAttrib_TexCoords = 2,
    kCCVertexAttrib_MAX = 3,
};

// Flags of ccGLEnableVertexAttribs.
enum {
    kCCVertexAttribFlag_None = 0,
    kCCVertexAttribFlag_Position = 1 << 0,
    kCCVertexAttribFlag_Color = 1 << 1,
    kCCVertexAttribFlag_TexCoords = 1 << 2,
    kCCVertexAttribFlag_PosColorTex =
        kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords,
};
