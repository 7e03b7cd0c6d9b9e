// Box2D debug renderer: draws the world's shapes, joints, boxes and transforms as outlines and
// half-transparent fills with the engine's single-colour shader. Physics coordinates are
// multiplied by the ratio (points per physics unit) before drawing.
#pragma once

#include <box2d/box2d.h>

#include "renderer/CCGL.h"

namespace tarra {
class CCGLProgram;
}

namespace tarravel {

class GLESDebugDraw : public b2Draw {
public:
    GLESDebugDraw();
    explicit GLESDebugDraw(float ratio);
    ~GLESDebugDraw() override;

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    // The size is ignored: the point is one pixel.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;
    // Text is not drawn.
    virtual void DrawString(int x, int y, const char* format, ...);
    virtual void DrawAABB(const b2AABB* aabb, const b2Color& color);

    float getRatio() const { return ratio; }

    static constexpr int kCircleSegments = 16;
    static constexpr float kAxisLength = 0.4f;

private:
    void initShader();
    // One draw of `count` physics-space vertices in points, with the given colour.
    void drawVertices(GLenum mode, const b2Vec2* vertices, int32 count, float r, float g, float b, float a);
    // Fill at half colour and half alpha, then the full-colour outline.
    void drawFilledOutline(const b2Vec2* vertices, int32 count, const b2Color& color);

    float ratio;
    tarra::CCGLProgram* program = nullptr;
    GLint colorLocation = -1;
};

}  // namespace tarravel
