// A node that keeps dots, segments and polygons as coloured triangles in one growing vertex buffer
// and draws them all with a single draw call. Round shapes are two or six triangles each: their
// texture coordinates tell the length-texture program where the disc edge lies, so it cuts them
// round and smooths the edge.
#pragma once

#include "renderer/CCGL.h"
#include "renderer/ccTypes.h"
#include "scene/CCNode.h"

namespace tarra {

class CCDrawNode : public CCNode {
public:
    static CCDrawNode* create();

    CCDrawNode() = default;
    ~CCDrawNode() override;

    bool init() override;
    void draw() override;

    void drawDot(const CCPoint& pos, float radius, const ccColor4F& color);
    // A capsule: a rectangle 2 x radius wide between the points with half-disc caps.
    void drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color);
    // A convex polygon of at least 3 points (fewer are ignored). Without a border the fill keeps
    // its size and gets a one-unit smoothed edge band; with one, a band of 2 x borderWidth is
    // centred on the edges.
    void drawPolygon(const CCPoint* verts, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                     const ccColor4F& borderColor);
    // Forgets every shape; the buffer and its capacity are kept.
    void clear();

    ccBlendFunc getBlendFunc() const { return m_sBlendFunc; }
    void setBlendFunc(const ccBlendFunc& blendFunc) { m_sBlendFunc = blendFunc; }

protected:
    // Makes room for count more vertices; false, with nothing changed, when the buffer cannot grow.
    bool ensureCapacity(unsigned int count);
    void render();

    GLuint m_uVao = 0;
    GLuint m_uVbo = 0;
    unsigned int m_uBufferCapacity = 0;
    GLsizei m_nBufferCount = 0;
    ccV2F_C4B_T2F* m_pBuffer = nullptr;
    ccBlendFunc m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    bool m_bDirty = false;
};

}  // namespace tarra
