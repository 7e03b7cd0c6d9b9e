/*
 * Collects shapes as triangles in a CPU vertex array that grows by doubling, mirrored into one GL
 * buffer whose layout init records in a vertex array object. Each shape call appends vertices and
 * marks the node dirty. The next draw uploads the buffer once and issues a single triangle draw
 * over the used vertices. clear only resets the count, so the memory is reused.
 */
#include "scene/CCDrawNode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "base/CCPointExtension.h"
#include "platform/CCCommon.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/ccGLStateCache.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

constexpr unsigned int kInitialCapacity = 512;
// Far beyond any real scene; keeps capacity x vertex size well inside 32-bit GL sizes.
constexpr unsigned int kMaxCapacity = 1u << 26;

ccVertex2F v2f(const CCPoint& p) { return ccVertex2F{p.x, p.y}; }
ccTex2F t2f(const CCPoint& p) { return ccTex2F{p.x, p.y}; }
// Rotates a quarter turn counter-clockwise: (1,0) becomes (0,1).
CCPoint perp(const CCPoint& v) { return CCPoint(-v.y, v.x); }

ccV2F_C4B_T2F vertex(const CCPoint& pos, const ccColor4B& color, const CCPoint& tex) {
    return ccV2F_C4B_T2F{v2f(pos), color, t2f(tex)};
}

// Per polygon vertex: the miter vector and the normal of the edge that starts there.
struct ExtrudeVerts {
    CCPoint offset;
    CCPoint n;
};

}  // namespace

CCDrawNode* CCDrawNode::create() { return ccCreateInitialised<CCDrawNode>(); }

CCDrawNode::~CCDrawNode() {
    std::free(m_pBuffer);
    m_pBuffer = nullptr;
    glDeleteBuffers(1, &m_uVbo);
    glDeleteVertexArrays(1, &m_uVao);
    ccGLBindVAO(0);
    m_uVbo = 0;
    m_uVao = 0;
}

bool CCDrawNode::init() {
    m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionLengthTexureColor));
    // The first 512 vertices are allocated before any GL object is made, so a failed allocation
    // makes init fail.
    if (!ensureCapacity(kInitialCapacity)) return false;

    glGenVertexArrays(1, &m_uVao);
    ccGLBindVAO(m_uVao);

    glGenBuffers(1, &m_uVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_uVbo);
    // The GL store is sized to the whole capacity, the same way render re-specifies it after
    // growth.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(ccV2F_C4B_T2F)) * m_uBufferCapacity, m_pBuffer,
                 GL_STREAM_DRAW);

    // The attribute layout is recorded in the VAO, so render only binds the VAO before drawing.
    const GLsizei stride = sizeof(ccV2F_C4B_T2F);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(ccV2F_C4B_T2F, vertices)));
    glEnableVertexAttribArray(kCCVertexAttrib_Color);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(ccV2F_C4B_T2F, colors)));
    glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(ccV2F_C4B_T2F, texCoords)));

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ccGLBindVAO(0);

    m_bDirty = true;
    return true;
}

bool CCDrawNode::ensureCapacity(unsigned int count) {
    // The sum is done in 64 bits so that a huge count cannot wrap around and pass the capacity
    // check.
    const uint64_t needed = uint64_t(m_nBufferCount) + count;
    if (needed <= m_uBufferCapacity) return true;

    // Grows by the current capacity or by count, whichever is larger. With 512 slots and 510 used,
    // asking for 6 more gives 1024; from empty, asking for 512 gives 512.
    uint64_t capacity = uint64_t(m_uBufferCapacity) + std::max(m_uBufferCapacity, count);
    if (capacity < needed) capacity = needed;
    if (capacity > kMaxCapacity) {
        CCLog("CCDrawNode: cannot grow the vertex buffer to %llu vertices", (unsigned long long)capacity);
        return false;
    }
    // realloc keeps the old block on failure, so the buffer and capacity stay usable when this
    // returns false.
    auto* grown =
        static_cast<ccV2F_C4B_T2F*>(std::realloc(m_pBuffer, size_t(capacity) * sizeof(ccV2F_C4B_T2F)));
    if (!grown) {
        CCLog("CCDrawNode: out of memory growing the vertex buffer to %llu vertices",
              (unsigned long long)capacity);
        return false;
    }
    m_pBuffer = grown;
    m_uBufferCapacity = static_cast<unsigned int>(capacity);
    return true;
}

void CCDrawNode::render() {
    // The whole store is re-specified at the current capacity, so any growth since the last upload
    // is picked up.
    if (m_bDirty) {
        glBindBuffer(GL_ARRAY_BUFFER, m_uVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(ccV2F_C4B_T2F)) * m_uBufferCapacity, m_pBuffer,
                     GL_STREAM_DRAW);
        m_bDirty = false;
    }
    ccGLBindVAO(m_uVao);
    glDrawArrays(GL_TRIANGLES, 0, m_nBufferCount);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    CC_INCREMENT_GL_DRAWS(1);
}

void CCDrawNode::draw() {
    ccGLEnable(static_cast<ccGLServerState>(m_glServerState));
    CCGLProgram* program = getShaderProgram();
    program->use();
    program->setUniformsForBuiltins();
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    render();
}

void CCDrawNode::drawDot(const CCPoint& pos, float radius, const ccColor4F& color) {
    // Two triangles cover the square around the dot; corner texture coordinates of -1 to 1 let the
    // program cut out the disc.
    if (!ensureCapacity(6)) return;
    const ccColor4B c = ccc4BFromccc4F(color);
    const ccV2F_C4B_T2F a = vertex(CCPoint(pos.x - radius, pos.y - radius), c, CCPoint(-1, -1));
    const ccV2F_C4B_T2F b = vertex(CCPoint(pos.x - radius, pos.y + radius), c, CCPoint(-1, 1));
    const ccV2F_C4B_T2F cc = vertex(CCPoint(pos.x + radius, pos.y + radius), c, CCPoint(1, 1));
    const ccV2F_C4B_T2F d = vertex(CCPoint(pos.x + radius, pos.y - radius), c, CCPoint(1, -1));

    ccV2F_C4B_T2F* out = m_pBuffer + m_nBufferCount;
    const ccV2F_C4B_T2F triangles[6] = {a, b, cc, a, cc, d};
    std::copy(triangles, triangles + 6, out);
    m_nBufferCount += 6;
    m_bDirty = true;
}

void CCDrawNode::drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color) {
    if (!ensureCapacity(18)) return;
    const ccColor4B c = ccc4BFromccc4F(color);
    const CCPoint a = from;
    const CCPoint b = to;

    // n is the segment's unit normal and t points from `to` back toward `from`. For (0,0) to
    // (10,0) with radius 1: n = (0,1), t = (-1,0), v0 = (11,-1), v1 = (11,1), v6 = (-1,-1) and v7
    // = (-1,1), so the triangles span x from -1 to 11.
    const CCPoint n = perp(b - a).normalize();
    const CCPoint t = perp(n);
    const CCPoint nw = n * radius;
    const CCPoint tw = t * radius;
    const CCPoint v0 = b - (nw + tw);
    const CCPoint v1 = b + (nw - tw);
    const CCPoint v2 = b - nw;
    const CCPoint v3 = b + nw;
    const CCPoint v4 = a - nw;
    const CCPoint v5 = a + nw;
    const CCPoint v6 = a - (nw - tw);
    const CCPoint v7 = a + (nw + tw);

    // The far corners of each cap get coordinates of length about 1.41 and its sides length 1,
    // which lets the program round each cap into a half disc.
    const ccV2F_C4B_T2F triangles[18] = {
        // cap beyond `to`
        vertex(v0, c, -(n + t)),
        vertex(v1, c, n - t),
        vertex(v2, c, -n),
        vertex(v3, c, n),
        vertex(v1, c, n - t),
        vertex(v2, c, -n),
        // body
        vertex(v3, c, n),
        vertex(v4, c, -n),
        vertex(v2, c, -n),
        vertex(v3, c, n),
        vertex(v4, c, -n),
        vertex(v5, c, n),
        // cap beyond `from`
        vertex(v6, c, t - n),
        vertex(v4, c, -n),
        vertex(v5, c, n),
        vertex(v6, c, t - n),
        vertex(v7, c, n + t),
        vertex(v5, c, n),
    };
    std::copy(triangles, triangles + 18, m_pBuffer + m_nBufferCount);
    m_nBufferCount += 18;
    m_bDirty = true;
}

void CCDrawNode::drawPolygon(const CCPoint* verts, unsigned int count, const ccColor4F& fillColor,
                             float borderWidth, const ccColor4F& borderColor) {
    // Fewer than three points have no area and would underflow the triangle counts below.
    if (!verts || count < 3) return;
    // Keeps 9 x count - 6 within kMaxCapacity: with 2^26 slots the limit is 7456541 points.
    if (count > (kMaxCapacity + 6) / 9) {
        CCLog("CCDrawNode: polygon of %u points is too large", count);
        return;
    }

    std::unique_ptr<ExtrudeVerts[]> extrude(new (std::nothrow) ExtrudeVerts[count]());
    if (!extrude) {
        CCLog("CCDrawNode: out of memory for a polygon of %u points", count);
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const CCPoint v0 = verts[(i + count - 1) % count];
        const CCPoint v1 = verts[i];
        const CCPoint v2 = verts[(i + 1) % count];
        const CCPoint n1 = perp(v1 - v0).normalize();
        const CCPoint n2 = perp(v2 - v1).normalize();
        // The miter (n1 + n2) / (1 + n1·n2) lies one unit from both edges. A right-angled corner
        // with n1 = (1,0) and n2 = (0,1) gives (1,1); a straight run gives the normal itself.
        const double divisor = double(n1.dot(n2)) + 1.0;
        // Where the outline turns straight back the miter is infinite: fall back to the edge
        // normal rather than produce vertices at infinity.
        const CCPoint offset = divisor > 1e-6 ? (n1 + n2) * float(1.0 / divisor) : n2;
        extrude[i] = ExtrudeVerts{offset, n2};
    }

    const bool outline = borderColor.a > 0.0f && borderWidth > 0.0f;
    // The fill uses count - 2 triangles and each edge band uses two: a square needs 6 + 24 = 30
    // vertices.
    const unsigned int vertexCount = 9 * count - 6;
    if (!ensureCapacity(vertexCount)) return;

    ccV2F_C4B_T2F* out = m_pBuffer + m_nBufferCount;
    // Without a border the fill is pulled back half a unit against the offset, meeting the inner
    // side of the half-unit band.
    const float inset = outline ? 0.0f : 0.5f;
    const ccColor4B fill = ccc4BFromccc4F(fillColor);
    const CCPoint zero(0, 0);
    // The fan starts at verts[0], so it covers the polygon only when the polygon is convex.
    for (unsigned int i = 0; i + 2 < count; ++i) {
        *out++ = vertex(verts[0] - extrude[0].offset * inset, fill, zero);
        *out++ = vertex(verts[i + 1] - extrude[i + 1].offset * inset, fill, zero);
        *out++ = vertex(verts[i + 2] - extrude[i + 2].offset * inset, fill, zero);
    }

    // Each band reaches offset x w to both sides of its edge; without a border its colour is the
    // fill.
    const float w = outline ? borderWidth : 0.5f;
    const ccColor4B band = outline ? ccc4BFromccc4F(borderColor) : fill;
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned int j = (i + 1) % count;
        const CCPoint n0 = extrude[i].n;
        const CCPoint inner0 = verts[i] - extrude[i].offset * w;
        const CCPoint inner1 = verts[j] - extrude[j].offset * w;
        const CCPoint outer0 = verts[i] + extrude[i].offset * w;
        const CCPoint outer1 = verts[j] + extrude[j].offset * w;
        // With a border the coordinate runs -n0..n0 across the band, so both sides are smoothed;
        // without one only the outer side is.
        const CCPoint innerTex = outline ? -n0 : zero;
        *out++ = vertex(inner0, band, innerTex);
        *out++ = vertex(inner1, band, innerTex);
        *out++ = vertex(outer1, band, n0);
        *out++ = vertex(inner0, band, innerTex);
        *out++ = vertex(outer0, band, n0);
        *out++ = vertex(outer1, band, n0);
    }

    // ensureCapacity made room for exactly vertexCount, and both loops together write all of it.
    m_nBufferCount += static_cast<GLsizei>(vertexCount);
    m_bDirty = true;
}

void CCDrawNode::clear() {
    // Only the count is reset; the next render still uploads the store but draws nothing.
    m_nBufferCount = 0;
    m_bDirty = true;
}

}  // namespace tarra
