/*
 * Draws flat-coloured 2D primitives through one shared program taken from the shader cache. Each
 * public drawing function builds its vertex list, on the stack or in a vector, and hands it to
 * drawVertices. drawVertices loads the program, the current matrices, the colour and, for points,
 * the point size, then issues one glDrawArrays. The current colour and point size live in one
 * file-wide state that the setters change and most drawings read. The program is fetched and
 * retained on first use and released by ccDrawFree.
 */
#include "renderer/CCDrawingPrimitives.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "actions/CCPointArray.h"
#include "director/CCDirector.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/ccGLStateCache.h"

namespace tarra {

namespace {

// This check lets arrays of CCPoint go to glVertexAttribPointer as two-float vertices without
// copying.
static_assert(sizeof(CCPoint) == 2 * sizeof(GLfloat), "points go to GL as pairs of floats");

struct PrimitivesState {
    CCGLProgram* shader = nullptr;
    // Uniform locations are looked up once, together with the program, and are kept until
    // ccDrawFree drops that program.
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
    ccColor4F color = {1, 1, 1, 1};
    GLfloat pointSize = 1;
    bool initialized = false;
};

PrimitivesState s_state;

void lazyInit() {
    if (s_state.initialized) return;
    s_state.shader = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor);
    // The retain keeps the program alive for as long as these primitives use it, even if the cache
    // lets go of its own reference.
    s_state.shader->retain();
    s_state.colorLocation = glGetUniformLocation(s_state.shader->getProgram(), "u_color");
    s_state.pointSizeLocation = glGetUniformLocation(s_state.shader->getProgram(), "u_pointSize");
    s_state.initialized = true;
}

// Program, matrices, colour and the position attribute, then one draw.
void drawVertices(GLenum mode, const void* vertices, GLsizei count, const ccColor4F& color, bool points) {
    lazyInit();
    CCGLProgram* shader = s_state.shader;
    shader->use();
    shader->setUniformsForBuiltins();
    // This is a copy because the setter takes a non-const pointer to the four floats.
    ccColor4F c = color;
    shader->setUniformLocationWith4fv(s_state.colorLocation, &c.r, 1);
    if (points) shader->setUniformLocationWith1f(s_state.pointSizeLocation, s_state.pointSize);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    // With no array buffer bound, the vertices are read from client memory when glDrawArrays runs,
    // so the callers' stack arrays and vectors only need to last through this call.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(mode, 0, count);
    CC_INCREMENT_GL_DRAWS(1);
}

}  // namespace

void ccDrawInit() { lazyInit(); }

void ccDrawFree() {
    CC_SAFE_RELEASE_NULL(s_state.shader);
    // Clearing the flag makes the next draw fetch and retain the program again.
    s_state.initialized = false;
}

void ccDrawPoint(const CCPoint& point) {
    const ccVertex2F p = {point.x, point.y};
    drawVertices(GL_POINTS, &p, 1, s_state.color, true);
}

void ccDrawPoints(const CCPoint* points, unsigned int numberOfPoints) {
    if (!points || numberOfPoints == 0) return;
    drawVertices(GL_POINTS, points, GLsizei(numberOfPoints), s_state.color, true);
}

void ccDrawLine(const CCPoint& origin, const CCPoint& destination) {
    const ccVertex2F vertices[2] = {{origin.x, origin.y}, {destination.x, destination.y}};
    drawVertices(GL_LINES, vertices, 2, s_state.color, false);
}

void ccDrawRect(CCPoint origin, CCPoint destination) {
    // These are four separate line draws, one per edge, going round from origin.
    ccDrawLine(CCPoint(origin.x, origin.y), CCPoint(destination.x, origin.y));
    ccDrawLine(CCPoint(destination.x, origin.y), CCPoint(destination.x, destination.y));
    ccDrawLine(CCPoint(destination.x, destination.y), CCPoint(origin.x, destination.y));
    ccDrawLine(CCPoint(origin.x, destination.y), CCPoint(origin.x, origin.y));
}

void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color) {
    // The corners go round the rectangle in order, so the triangle fan covers it with two
    // triangles.
    const CCPoint vertices[] = {origin, CCPoint(destination.x, origin.y), destination,
                                CCPoint(origin.x, destination.y)};
    ccDrawSolidPoly(vertices, 4, color);
}

void ccDrawPoly(const CCPoint* vertices, unsigned int numOfVertices, bool closePolygon) {
    if (!vertices || numOfVertices == 0) return;
    drawVertices(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, vertices, GLsizei(numOfVertices), s_state.color,
                 false);
}

void ccDrawSolidPoly(const CCPoint* poli, unsigned int numberOfPoints, ccColor4F color) {
    if (!poli || numberOfPoints == 0) return;
    drawVertices(GL_TRIANGLE_FAN, poli, GLsizei(numberOfPoints), color, false);
}

void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments,
                  bool drawLineToCenter, float scaleX, float scaleY) {
    if (segments == 0) return;
    std::vector<ccVertex2F> vertices;
    try {
        // This holds segments + 1 points on the rim, the last repeating the first to close the
        // circle, plus one for the centre.
        vertices.assign(size_t(segments) + 2, ccVertex2F{0, 0});
    } catch (const std::bad_alloc&) {
        return;
    }
    // Example: 4 segments give coef = pi/2 and rim points at angle + 0, 90, 180, 270 and 360
    // degrees; the strip draws 5 vertices, or 6 ending at the centre.
    const float coef = 2.0f * float(M_PI) / float(segments);
    for (unsigned int i = 0; i <= segments; ++i) {
        const float rads = float(i) * coef;
        vertices[i].x = radius * cosf(rads + angle) * scaleX + center.x;
        vertices[i].y = radius * sinf(rads + angle) * scaleY + center.y;
    }
    // The centre is always filled in, but it is drawn only when drawLineToCenter makes count
    // segments + 2.
    vertices[segments + 1] = ccVertex2F{center.x, center.y};
    const GLsizei count = GLsizei(drawLineToCenter ? segments + 2 : segments + 1);
    drawVertices(GL_LINE_STRIP, vertices.data(), count, s_state.color, false);
}

void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments,
                  bool drawLineToCenter) {
    ccDrawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f);
}

void ccDrawQuadBezier(const CCPoint& origin, const CCPoint& control, const CCPoint& destination,
                      unsigned int segments) {
    if (segments == 0) return;
    std::vector<ccVertex2F> vertices(size_t(segments) + 1);
    float t = 0.0f;
    for (unsigned int i = 0; i < segments; ++i) {
        const float u = 1 - t;
        // Example: 2 segments give t = 0 and 0.5, and the second vertex is 0.25 origin + 0.5
        // control + 0.25 destination.
        vertices[i].x = powf(u, 2) * origin.x + 2.0f * u * t * control.x + t * t * destination.x;
        vertices[i].y = powf(u, 2) * origin.y + 2.0f * u * t * control.y + t * t * destination.y;
        t += 1.0f / float(segments);
    }
    // The end is set directly rather than from t, which gathers rounding error by repeated
    // addition and may not reach exactly 1.
    vertices[segments] = ccVertex2F{destination.x, destination.y};
    drawVertices(GL_LINE_STRIP, vertices.data(), GLsizei(segments + 1), s_state.color, false);
}

void ccDrawCubicBezier(const CCPoint& origin, const CCPoint& control1, const CCPoint& control2,
                       const CCPoint& destination, unsigned int segments) {
    if (segments == 0) return;
    std::vector<ccVertex2F> vertices(size_t(segments) + 1);
    float t = 0;
    for (unsigned int i = 0; i < segments; ++i) {
        const float u = 1 - t;
        vertices[i].x = powf(u, 3) * origin.x + 3.0f * powf(u, 2) * t * control1.x +
                        3.0f * u * t * t * control2.x + t * t * t * destination.x;
        vertices[i].y = powf(u, 3) * origin.y + 3.0f * powf(u, 2) * t * control1.y +
                        3.0f * u * t * t * control2.y + t * t * t * destination.y;
        t += 1.0f / float(segments);
    }
    // As in the quadratic curve, the last vertex is the exact destination.
    vertices[segments] = ccVertex2F{destination.x, destination.y};
    drawVertices(GL_LINE_STRIP, vertices.data(), GLsizei(segments + 1), s_state.color, false);
}

void ccDrawCardinalSpline(CCPointArray* config, float tension, unsigned int segments) {
    if (!config || config->count() < 2 || segments == 0) return;
    std::vector<ccVertex2F> vertices(size_t(segments) + 1);
    // The n points bound n - 1 spline segments of equal share; the neighbour before the first
    // point and after the last is that point itself (getPointAt clamps).
    const float deltaT = 1.0f / float(config->count() - 1);
    for (unsigned int i = 0; i <= segments; ++i) {
        const CCPoint point = ccCardinalSplinePointAt(*config, tension, deltaT, float(i) / float(segments));
        vertices[i] = ccVertex2F{point.x, point.y};
    }
    drawVertices(GL_LINE_STRIP, vertices.data(), GLsizei(segments + 1), s_state.color, false);
}

void ccDrawCatmullRom(CCPointArray* points, unsigned int segments) {
    ccDrawCardinalSpline(points, 0.5f, segments);
}

void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { s_state.color = ccColor4F{r, g, b, a}; }

void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    s_state.color = ccColor4F{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void ccPointSize(GLfloat pointSize) {
    // Example: a size of 2 with a scale factor of 2 is stored and drawn as 4, and
    // ccDrawGetPointSize then returns 4.
    s_state.pointSize = pointSize * CCDirector::sharedDirector()->getContentScaleFactor();
}

ccColor4F ccDrawGetColor() { return s_state.color; }

GLfloat ccDrawGetPointSize() { return s_state.pointSize; }

}  // namespace tarra
