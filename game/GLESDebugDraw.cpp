/*
 * Implements Box2D's debug-draw callbacks with the engine's single-colour shader. Each shape
 * callback turns its shape into a vertex list: a 16-point ring for a circle, the four corners for
 * a box, two segments for a transform. Every list then goes through drawVertices, which scales it
 * by ratio and issues one GL draw. Solid shapes take two draws, a half-tone fill and then the
 * outline. The shader is looked up once at construction, and while it is missing every callback
 * draws nothing.
 */
#include "GLESDebugDraw.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/ccGLStateCache.h"

using namespace tarra;

namespace tarravel {

namespace {

// Box2D polygons have at most b2_maxPolygonVertices and circles kCircleSegments vertices; both fit
// here, so a frame's drawing allocates nothing. Longer lists take the heap.
constexpr int kStackVertices = 16;
static_assert(kStackVertices >= b2_maxPolygonVertices, "polygons fit the stack buffer");
static_assert(kStackVertices >= GLESDebugDraw::kCircleSegments, "circles fit the stack buffer");

// The angle between neighbouring ring vertices: with 16 segments it is 2π/16, about 0.39 rad or
// 22.5°.
constexpr float kCircleStep = 2.0f * b2_pi / float(GLESDebugDraw::kCircleSegments);

// Vertex i lies at angle i·kCircleStep, counterclockwise from the +x axis. For example, i = 4
// gives θ = π/2, which is the point center + (0, radius).
void circleVertices(const b2Vec2& center, float radius, b2Vec2 (&out)[GLESDebugDraw::kCircleSegments]) {
    for (int i = 0; i < GLESDebugDraw::kCircleSegments; ++i) {
        const float theta = kCircleStep * float(i);
        out[i] = center + radius * b2Vec2(cosf(theta), sinf(theta));
    }
}

}  // namespace

// A ratio of 1 draws physics units one to one as points.
GLESDebugDraw::GLESDebugDraw() : GLESDebugDraw(1.0f) {}

// The shader cache is queried here, so it must already hold its programs when a drawer is built.
GLESDebugDraw::GLESDebugDraw(float ratio) : ratio(ratio) { initShader(); }

GLESDebugDraw::~GLESDebugDraw() = default;

void GLESDebugDraw::initShader() {
    program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor);
    colorLocation = program ? glGetUniformLocation(program->getProgram(), "u_color") : -1;
}

void GLESDebugDraw::drawVertices(GLenum mode, const b2Vec2* vertices, int32 count, float r, float g, float b,
                                 float a) {
    // Without the shader there is nothing to draw with.
    if (!program || !vertices || count <= 0) return;
    // The program is bound before its uniforms are set; setUniformsForBuiltins supplies the
    // engine's transform matrices.
    program->use();
    program->setUniformsForBuiltins();
    program->setUniformLocationWith4f(colorLocation, r, g, b, a);

    // Holds 16 x,y pairs without allocating; a list of 20 vertices takes the heap path with 40
    // floats instead.
    GLfloat stackBuffer[2 * kStackVertices];
    std::vector<GLfloat> heapBuffer;
    GLfloat* points = stackBuffer;
    if (count > kStackVertices) {
        heapBuffer.resize(2 * std::size_t(count));
        points = heapBuffer.data();
    }
    // Interleaved x,y in points. With ratio 32, the vertex (1.5, 2) becomes (48, 64).
    for (int32 i = 0; i < count; ++i) {
        points[2 * i] = vertices[i].x * ratio;
        points[2 * i + 1] = vertices[i].y * ratio;
    }
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    // The stride is 0 because the pairs are packed tightly. GL reads this client-side array at
    // glDrawArrays, so the buffer must stay alive until that call, and it does because both share
    // this scope.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, points);
    glDrawArrays(mode, 0, count);
    // Counts the draw in the engine's per-frame statistics.
    CC_INCREMENT_GL_DRAWS(1);
}

void GLESDebugDraw::drawFilledOutline(const b2Vec2* vertices, int32 count, const b2Color& color) {
    // The fill goes first so the outline lands on top of it. For the colour (1, 0.4, 0), the fill
    // is (0.5, 0.2, 0) at alpha 0.5.
    drawVertices(GL_TRIANGLE_FAN, vertices, count, color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 0.5f);
    drawVertices(GL_LINE_LOOP, vertices, count, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    drawVertices(GL_LINE_LOOP, vertices, vertexCount, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    drawFilledOutline(vertices, vertexCount, color);
}

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    // The ring sits in a fixed array of kCircleSegments entries, which the static_asserts let
    // drawVertices keep on its stack buffer.
    b2Vec2 vertices[kCircleSegments];
    circleVertices(center, radius, vertices);
    drawVertices(GL_LINE_LOOP, vertices, kCircleSegments, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                    const b2Color& color) {
    b2Vec2 vertices[kCircleSegments];
    circleVertices(center, radius, vertices);
    drawFilledOutline(vertices, kCircleSegments, color);
    // A radius line along axis shows the body's turn; axis is scaled by radius, so a unit axis
    // reaches the rim.
    DrawSegment(center, center + radius * axis, color);
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    const b2Vec2 vertices[2] = {p1, p2};
    drawVertices(GL_LINES, vertices, 2, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawTransform(const b2Transform& xf) {
    const b2Vec2 p = xf.p;
    // A red x axis and a green y axis, each kAxisLength (0.4) physics units long before ratio
    // scales it.
    DrawSegment(p, p + kAxisLength * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(p, p + kAxisLength * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float /*size*/, const b2Color& color) {
    // A single vertex drawn as GL_POINTS.
    drawVertices(GL_POINTS, &p, 1, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawString(int /*x*/, int /*y*/, const char* /*format*/, ...) {}

void GLESDebugDraw::DrawAABB(const b2AABB* aabb, const b2Color& color) {
    if (!aabb) return;
    // The corners are in the order lower-left, lower-right, upper-right, upper-left, so the line
    // loop traces the rectangle without crossing itself.
    const b2Vec2 vertices[4] = {aabb->lowerBound, b2Vec2(aabb->upperBound.x, aabb->lowerBound.y),
                                aabb->upperBound, b2Vec2(aabb->lowerBound.x, aabb->upperBound.y)};
    drawVertices(GL_LINE_LOOP, vertices, 4, color.r, color.g, color.b, 1.0f);
}

}  // namespace tarravel
