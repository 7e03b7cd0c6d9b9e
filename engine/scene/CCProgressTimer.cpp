/*
 * Draws a CCSprite partly revealed, either as a radial sweep or as a bar, by building its own
 * vertex array from the sprite's quad. Setting the percentage calls updateProgress, which
 * dispatches on the type to updateRadial or updateBar. Both modes map unit-square points to
 * texture coordinates and vertices by interpolating between the quad's bottom-left and top-right
 * corners. The vertex buffer is shared state: the sprite, type and direction setters free it, and
 * the next update reallocates it at the size that mode needs. Colours are copied from the sprite's
 * quad into every vertex, and draw submits the array as a triangle fan or as one or two strips.
 */
#include "scene/CCProgressTimer.h"

#include <cfloat>
#include <cstdlib>

#include "base/CCPointExtension.h"
#include "platform/CCCommon.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTexture2D.h"
#include "renderer/ccGLStateCache.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra {

namespace {

// Unit-square corners as bit pairs: clockwise from the top-right, or read backwards,
// counter-clockwise from the top-left.
constexpr unsigned char kProgressTextureCoords = 0x4b;
// Four corners; updateRadial's loop runs to this value inclusive, which gives five edges because
// the top edge is split in two.
constexpr int kProgressTextureCoordsCount = 4;

// Shifts the range [*lo, *hi] back inside 0..1: first off the low end, then off the high end.
void shiftIntoUnitRange(float* lo, float* hi) {
    if (*lo < 0.f) {
        *hi += -*lo;
        *lo = 0.f;
    }
    if (*hi > 1.f) {
        *lo -= *hi - 1.f;
        *hi = 1.f;
    }
}

}  // namespace

CCProgressTimer* CCProgressTimer::create(CCSprite* sprite) {
    return ccAutoreleaseIfInitialised(
        new CCProgressTimer(), [sprite](CCProgressTimer* timer) { return timer->initWithSprite(sprite); });
}

// Always returns true. The anchor and the midpoint start at the centre with the radial type;
// setSprite copies the sprite's content size onto the node, and the chosen shader takes the
// position, colour and texture attributes that draw binds.
bool CCProgressTimer::initWithSprite(CCSprite* sprite) {
    setPercentage(0.0f);
    m_pVertexData = nullptr;
    m_nVertexDataCount = 0;
    CCNode::setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    setMidpoint(CCPoint(0.5f, 0.5f));
    setBarChangeRate(CCPoint(1, 1));
    setSprite(sprite);
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

CCProgressTimer::~CCProgressTimer() {
    freeVertexData();
    CC_SAFE_RELEASE(m_pSprite);
}

void CCProgressTimer::freeVertexData() {
    // std::free does nothing on a null pointer, so repeated calls only reset the pointer and the
    // count.
    std::free(m_pVertexData);
    m_pVertexData = nullptr;
    m_nVertexDataCount = 0;
}

bool CCProgressTimer::allocateVertexData(int count) {
    // An existing buffer is kept whatever its size, so callers must free it first whenever the
    // count changes; updateRadial does this by comparing m_nVertexDataCount with the count it
    // needs.
    if (m_pVertexData) return true;
    // calloc zero-fills the buffer, so colours start at zero until updateColor copies them in.
    m_pVertexData = static_cast<ccV2F_C4B_T2F*>(std::calloc(size_t(count), sizeof(ccV2F_C4B_T2F)));
    // On failure the buffer stays null, so updateColor and draw both return without doing
    // anything.
    if (!m_pVertexData) {
        CCLog("CCProgressTimer: out of memory for %d vertices", count);
        m_nVertexDataCount = 0;
        return false;
    }
    m_nVertexDataCount = count;
    return true;
}

void CCProgressTimer::setPercentage(float percentage) {
    if (m_fPercentage == percentage) return;
    // Clamped to 0..100, so 150 is stored as 100, and then the vertices are rebuilt.
    m_fPercentage = ccClampFloat(percentage, 0.0f, 100.0f);
    updateProgress();
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
    if (m_pSprite == sprite) return;
    // The new sprite is retained before the old one is released, and the buffer is freed because
    // its vertices came from the old sprite's quad.
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
    if (m_pSprite) setContentSize(m_pSprite->getContentSize());
    freeVertexData();
}

void CCProgressTimer::setType(CCProgressTimerType type) {
    if (type == m_eType) return;
    // Radial and bar modes use different vertex counts and layouts, so the old buffer cannot be
    // reused.
    freeVertexData();
    m_eType = type;
}

void CCProgressTimer::setReverseDirection(bool reverse) {
    if (reverse == m_bReverseDirection) return;
    m_bReverseDirection = reverse;
    // Reversing changes the corner order in radial mode and the vertex layout in bar mode, so the
    // buffer is dropped.
    freeVertexData();
}

void CCProgressTimer::setMidpoint(const CCPoint& midpoint) {
    // Clamped per axis to the unit square: (1.5, -0.2) becomes (1, 0).
    m_tMidpoint = ccPointClamp(midpoint, CCPoint(0, 0), CCPoint(1, 1));
}

void CCProgressTimer::setColor(const ccColor3B& color) {
    if (!m_pSprite) return;
    // Vertex colours are copies of the sprite's quad colour, so the copies must be refreshed after
    // the sprite changes.
    m_pSprite->setColor(color);
    updateColor();
}

void CCProgressTimer::setOpacity(GLubyte opacity) {
    if (!m_pSprite) return;
    m_pSprite->setOpacity(opacity);
    updateColor();
}

const ccColor3B& CCProgressTimer::getColor() const {
    // The return type is a reference, so the fallback for a missing sprite has to be a static
    // white object rather than a temporary.
    static const ccColor3B kNoSprite = {255, 255, 255};
    return m_pSprite ? m_pSprite->getColor() : kNoSprite;
}

GLubyte CCProgressTimer::getOpacity() const { return m_pSprite ? m_pSprite->getOpacity() : 255; }

ccTex2F CCProgressTimer::textureCoordFromAlphaPoint(CCPoint alpha) {
    if (!m_pSprite) return ccTex2F{0, 0};
    const ccV3F_C4B_T2F_Quad quad = m_pSprite->getQuad();
    // Interpolates each axis between the bottom-left and top-right texture coordinates: with u
    // running from 0.2 to 0.6, alpha.x of 0.5 gives 0.4.
    const CCPoint min(quad.bl.texCoords.u, quad.bl.texCoords.v);
    const CCPoint max(quad.tr.texCoords.u, quad.tr.texCoords.v);
    // A rectangle stored rotated in its texture runs with its axes swapped.
    if (m_pSprite->isTextureRectRotated()) alpha = CCPoint(alpha.y, alpha.x);
    return ccTex2F{min.x * (1 - alpha.x) + max.x * alpha.x, min.y * (1 - alpha.y) + max.y * alpha.y};
}

ccVertex2F CCProgressTimer::vertexFromAlphaPoint(CCPoint alpha) {
    if (!m_pSprite) return ccVertex2F{0, 0};
    const ccV3F_C4B_T2F_Quad quad = m_pSprite->getQuad();
    const CCPoint min(quad.bl.vertices.x, quad.bl.vertices.y);
    const CCPoint max(quad.tr.vertices.x, quad.tr.vertices.y);
    // Uses the same interpolation on vertex positions, so a unit point lands at the matching spot
    // on the sprite's quad.
    return ccVertex2F{min.x * (1 - alpha.x) + max.x * alpha.x, min.y * (1 - alpha.y) + max.y * alpha.y};
}

CCPoint CCProgressTimer::boundaryTexCoord(char index) const {
    // An out-of-range index yields (0, 0).
    if (index < 0 || index >= kProgressTextureCoordsCount) return CCPoint(0, 0);
    const int i = index;
    // Corner i takes its x from bit 2i+1 and its y from bit 2i; reversed, it reads from the high
    // end at bits 7-2i and 6-2i, so the corners come back in the opposite order.
    if (m_bReverseDirection) {
        return CCPoint(float((kProgressTextureCoords >> (7 - (i << 1))) & 1),
                       float((kProgressTextureCoords >> (7 - ((i << 1) + 1))) & 1));
    }
    return CCPoint(float((kProgressTextureCoords >> ((i << 1) + 1)) & 1),
                   float((kProgressTextureCoords >> (i << 1)) & 1));
}

void CCProgressTimer::updateColor() {
    if (!m_pSprite || !m_pVertexData) return;
    // Only the top-left colour of the quad is read, and it is copied to every vertex.
    const ccColor4B color = m_pSprite->getQuad().tl.colors;
    for (int i = 0; i < m_nVertexDataCount; ++i) m_pVertexData[i].colors = color;
}

void CCProgressTimer::updateProgress() {
    switch (m_eType) {
        case kCCProgressTimerTypeRadial:
            updateRadial();
            break;
        case kCCProgressTimerTypeBar:
            updateBar();
            break;
    }
}

void CCProgressTimer::updateRadial() {
    if (!m_pSprite) return;
    const float alpha = m_fPercentage / 100.0f;
    // Forward mode uses 1 - alpha and reverse mode uses alpha, so the two modes sweep in opposite
    // directions.
    const float angle = 6.2831855f * (m_bReverseDirection ? alpha : 1.0f - alpha);

    const CCPoint topMid(m_tMidpoint.x, 1.0f);
    // The ray from the midpoint through percentagePt is what gets cut against the boundary edges
    // below.
    const CCPoint percentagePt = ccPointRotateByAngle(topMid, m_tMidpoint, angle);

    int index = 0;
    CCPoint hit;
    // The ends are set directly. At 0, index is 0 and the fan has three vertices, with the hit on
    // top middle. At 1, index is 4, so all four corners are included and the fan closes back at
    // top middle.
    if (alpha == 0.0f) {
        hit = topMid;
        index = 0;
    } else if (alpha == 1.0f) {
        hit = topMid;
        index = 4;
    } else {
        float minT = FLT_MAX;
        for (int i = 0; i <= kProgressTextureCoordsCount; ++i) {
            // Edge i runs from corner i to the previous corner, wrapping around; edges 0 and 4
            // both lie on the top edge, trimmed to the two sides of the midpoint.
            const int pIndex = (i + (kProgressTextureCoordsCount - 1)) % kProgressTextureCoordsCount;
            CCPoint edgeA = boundaryTexCoord(char(i % kProgressTextureCoordsCount));
            CCPoint edgeB = boundaryTexCoord(char(pIndex));
            // The top edge is split in two at the midpoint's x.
            if (i == 0) edgeB = ccPointLerp(edgeA, edgeB, 1 - m_tMidpoint.x);
            if (i == 4) edgeA = ccPointLerp(edgeA, edgeB, 1 - m_tMidpoint.x);

            float s = 0, t = 0;
            if (ccLineIntersect(edgeA, edgeB, m_tMidpoint, percentagePt, &s, &t)) {
                // On the split top edge, a hit outside the half segment (s outside 0..1) is
                // ignored so that the ray cannot match the wrong half.
                if ((i == 0 || i == 4) && !(0.0f <= s && s <= 1.0f)) continue;
                // Keeps the nearest hit ahead of the midpoint; index records that edge's number,
                // which equals the number of corners the sweep has passed.
                if (t >= 0.0f && t < minT) {
                    minT = t;
                    index = i;
                }
            }
        }
        hit = m_tMidpoint + (percentagePt - m_tMidpoint) * minT;
    }

    // The fan: midpoint, top middle, the corners passed, and the hit point.
    bool sameIndexCount = true;
    // The fan needs index + 3 vertices: the midpoint, top middle, index corners and the hit. For
    // example, index 2 gives 5 vertices.
    if (m_nVertexDataCount != index + 3) {
        sameIndexCount = false;
        freeVertexData();
    }
    if (!allocateVertexData(index + 3)) return;
    updateColor();

    // When the count is unchanged, only the last vertex is rewritten; the sprite and direction
    // setters free the buffer, which forces a full rebuild.
    if (!sameIndexCount) {
        m_pVertexData[0].texCoords = textureCoordFromAlphaPoint(m_tMidpoint);
        m_pVertexData[0].vertices = vertexFromAlphaPoint(m_tMidpoint);
        m_pVertexData[1].texCoords = textureCoordFromAlphaPoint(topMid);
        m_pVertexData[1].vertices = vertexFromAlphaPoint(topMid);
        for (int i = 0; i < index; ++i) {
            const CCPoint corner = boundaryTexCoord(char(i));
            m_pVertexData[i + 2].texCoords = textureCoordFromAlphaPoint(corner);
            m_pVertexData[i + 2].vertices = vertexFromAlphaPoint(corner);
        }
    }
    m_pVertexData[m_nVertexDataCount - 1].texCoords = textureCoordFromAlphaPoint(hit);
    m_pVertexData[m_nVertexDataCount - 1].vertices = vertexFromAlphaPoint(hit);
}

void CCProgressTimer::updateBar() {
    if (!m_pSprite) return;
    const float alpha = m_fPercentage / 100.0f;
    // Example: rate (1, 0), alpha 0.4 and midpoint (0, 0.5) give offset (0.2, 0.5), min (-0.2, 0)
    // and max (0.2, 1). After shifting, x spans 0..0.4 and y spans the whole height, so the bar
    // grows from the left. A rate of 0 keeps that axis full.
    const CCPoint alphaOffset = CCPoint(1.0f * (1.0f - m_tBarChangeRate.x) + alpha * m_tBarChangeRate.x,
                                        1.0f * (1.0f - m_tBarChangeRate.y) + alpha * m_tBarChangeRate.y) *
                                0.5f;
    CCPoint min = m_tMidpoint - alphaOffset;
    CCPoint max = m_tMidpoint + alphaOffset;

    shiftIntoUnitRange(&min.x, &max.x);
    shiftIntoUnitRange(&min.y, &max.y);

    auto set = [this](int i, const CCPoint& p) {
        m_pVertexData[i].texCoords = textureCoordFromAlphaPoint(p);
        m_pVertexData[i].vertices = vertexFromAlphaPoint(p);
    };
    if (!m_bReverseDirection) {
        // The forward bar is one four-vertex strip over the visible rectangle: top-left,
        // bottom-left, top-right, bottom-right.
        if (!allocateVertexData(4)) return;
        set(0, CCPoint(min.x, max.y));
        set(1, CCPoint(min.x, min.y));
        set(2, CCPoint(max.x, max.y));
        set(3, CCPoint(max.x, min.y));
    } else {
        // The reverse bar uses eight vertices in two strips, one from the left edge to min.x and
        // one from max.x to the right edge, so the sprite shows outside the range. The fixed edges
        // are written only when the buffer is new.
        if (!m_pVertexData) {
            if (!allocateVertexData(8)) return;
            // The sprite's left and right edges never move.
            set(0, CCPoint(0, 1));
            set(1, CCPoint(0, 0));
            set(6, CCPoint(1, 1));
            set(7, CCPoint(1, 0));
        }
        set(2, CCPoint(min.x, max.y));
        set(3, CCPoint(min.x, min.y));
        set(4, CCPoint(max.x, max.y));
        set(5, CCPoint(max.x, min.y));
    }
    updateColor();
}

void CCProgressTimer::draw() {
    // Nothing is drawn until an update has built the vertices.
    if (!m_pVertexData || !m_pSprite) return;

    ccGLEnable(static_cast<ccGLServerState>(m_glServerState));
    CCGLProgram* program = getShaderProgram();
    program->use();
    program->setUniformsForBuiltins();

    const ccBlendFunc blend = m_pSprite->getBlendFunc();
    ccGLBlendFunc(blend.src, blend.dst);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    ccGLBindTexture2D(m_pSprite->getTexture()->getName());

    // The stride is one interleaved vertex, so each attribute pointer starts at its own field of
    // vertex 0.
    const GLsizei stride = sizeof(ccV2F_C4B_T2F);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          &m_pVertexData[0].vertices);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          &m_pVertexData[0].texCoords);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          &m_pVertexData[0].colors);

    if (m_eType == kCCProgressTimerTypeRadial) {
        glDrawArrays(GL_TRIANGLE_FAN, 0, m_nVertexDataCount);
    } else if (!m_bReverseDirection) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, m_nVertexDataCount);
    } else {
        // The two strips of four start at vertices 0 and 4; the extra counter increment accounts
        // for the second draw call.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, m_nVertexDataCount / 2);
        glDrawArrays(GL_TRIANGLE_STRIP, 4, m_nVertexDataCount / 2);
        CC_INCREMENT_GL_DRAWS(1);
    }
    CC_INCREMENT_GL_DRAWS(1);
}

}  // namespace tarra
