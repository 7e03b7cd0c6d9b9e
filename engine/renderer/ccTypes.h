// Plain value records of the renderer: colours, vertices, quads and blend pairs.
#pragma once

#include <cstdint>

#include "renderer/CCGL.h"

namespace tarra {

struct ccColor3B {
    GLubyte r, g, b;
};

// Each component keeps the low 8 bits of its argument.
inline ccColor3B ccc3(unsigned r, unsigned g, unsigned b) {
    // ccc3(300, 0, 0) gives r = 44, since 300 mod 256 = 44.
    return ccColor3B{static_cast<GLubyte>(r), static_cast<GLubyte>(g), static_cast<GLubyte>(b)};
}

static const ccColor3B ccWHITE = {255, 255, 255};
static const ccColor3B ccYELLOW = {255, 255, 0};
static const ccColor3B ccBLUE = {0, 0, 255};
static const ccColor3B ccGREEN = {0, 255, 0};
static const ccColor3B ccRED = {255, 0, 0};
static const ccColor3B ccMAGENTA = {255, 0, 255};
static const ccColor3B ccBLACK = {0, 0, 0};
static const ccColor3B ccORANGE = {255, 127, 0};
static const ccColor3B ccGRAY = {166, 166, 166};

inline bool ccc3BEqual(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

struct ccColor4B {
    GLubyte r, g, b, a;
};

// The fourth argument is alpha; as in ccc3, each component keeps its low 8 bits.
inline ccColor4B ccc4(unsigned r, unsigned g, unsigned b, unsigned o) {
    return ccColor4B{static_cast<GLubyte>(r), static_cast<GLubyte>(g), static_cast<GLubyte>(b),
                     static_cast<GLubyte>(o)};
}

struct ccColor4F {
    GLfloat r, g, b, a;
};

inline ccColor4F ccc4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { return ccColor4F{r, g, b, a}; }
// Bytes map to 0..1 by dividing by 255; alpha is 1 since ccColor3B has none.
inline ccColor4F ccc4FFromccc3B(ccColor3B c) { return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f}; }
inline ccColor4F ccc4FFromccc4B(ccColor4B c) {
    return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}
// Each component times 255, truncated.
inline ccColor4B ccc4BFromccc4F(ccColor4F c) {
    // 0.5 gives 127.5, truncated to 127.
    return ccColor4B{static_cast<GLubyte>(c.r * 255), static_cast<GLubyte>(c.g * 255),
                     static_cast<GLubyte>(c.b * 255), static_cast<GLubyte>(c.a * 255)};
}
inline bool ccc4FEqual(ccColor4F a, ccColor4F b) {
    // Exact float comparison, without tolerance.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

struct ccVertex2F {
    GLfloat x, y;
};
inline ccVertex2F vertex2(float x, float y) { return ccVertex2F{x, y}; }

struct ccVertex3F {
    GLfloat x, y, z;
};
inline ccVertex3F vertex3(float x, float y, float z) { return ccVertex3F{x, y, z}; }

struct ccTex2F {
    GLfloat u, v;
};
inline ccTex2F tex2(float u, float v) { return ccTex2F{u, v}; }

struct ccPointSprite {
    ccVertex2F pos;
    ccColor4B color;
    GLfloat size;
};

struct ccQuad2 {
    ccVertex2F tl, tr, bl, br;
};

// Corner order bl, br, tl, tr, unlike ccV3F_C4B_T2F_Quad.
struct ccQuad3 {
    ccVertex3F bl, br, tl, tr;
};

// 20 bytes: position @0, colour @8, texture coordinate @12.
struct ccV2F_C4B_T2F {
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

struct ccV2F_C4F_T2F {
    ccVertex2F vertices;
    ccColor4F colors;
    ccTex2F texCoords;
};

// 24 bytes: position @0, colour @12, texture coordinate @16.
struct ccV3F_C4B_T2F {
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

struct ccV2F_C4B_T2F_Triangle {
    ccV2F_C4B_T2F a, b, c;
};

struct ccV2F_C4B_T2F_Quad {
    ccV2F_C4B_T2F bl, br, tl, tr;
};

// Vertex order top-left, bottom-left, top-right, bottom-right.
struct ccV3F_C4B_T2F_Quad {
    // With ccFillQuadIndices, corners 0 to 3 are tl, bl, tr, br, so the triangles are tl-bl-tr and
    // br-tr-bl.
    ccV3F_C4B_T2F tl, bl, tr, br;
};

struct ccV2F_C4F_T2F_Quad {
    ccV2F_C4F_T2F bl, br, tl, tr;
};

struct ccT2F_Quad {
    ccTex2F bl, br, tl, tr;
};

struct ccBlendFunc {
    GLenum src, dst;
};

// The pair ccGLBlendFunc treats as blending off.
static const ccBlendFunc kCCBlendFuncDisable = {GL_ONE, GL_ZERO};

// ccSetupQuadBuffers uses sizeof and offsetof of these records as GL stride and offsets, so the
// sizes are pinned.
static_assert(sizeof(ccV2F_C4B_T2F) == 20, "vertex layout is shared with GL");
static_assert(sizeof(ccV3F_C4B_T2F) == 24, "vertex layout is shared with GL");
// 96 = 4 corners of 24 bytes, without padding between them.
static_assert(sizeof(ccV3F_C4B_T2F_Quad) == 96, "quad layout is shared with GL");

}  // namespace tarra
