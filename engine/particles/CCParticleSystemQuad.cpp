/*
 * Draws a particle system as one textured, coloured square per particle. A standalone system owns
 * heap arrays of quads and 16-bit indices, plus two GL buffers and a vertex array object.
 * allocMemory, initIndices and setupVBOandVAO must run in that order, because the buffers are
 * filled from the arrays. Each step, updateQuadWithParticle writes one quad, postStep uploads all
 * quads, and draw issues one indexed call for the live ones. Inside a batch node, the system
 * writes into its block of the batch atlas instead and owns no arrays or buffers.
 */
#include "particles/CCParticleSystemQuad.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/ccMacros.h"
#include "director/CCDirector.h"
#include "particles/CCParticleBatchNode.h"
#include "platform/CCCommon.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/ccGLStateCache.h"
#include "renderer/ccNodeDrawSetup.h"
#include "renderer/ccQuadBuffers.h"
#include "scene/ccCreate.h"
#include "sprites/CCSpriteFrame.h"

namespace tarra {

namespace {

constexpr size_t kQuadSize = sizeof(ccV3F_C4B_T2F_Quad);
constexpr size_t kIndicesPerQuad = 6;

// The low 8 bits of the value truncated toward zero; a value no int holds (or not a number) gives 0,
// as the conversion instruction's out-of-range result does.
inline GLubyte lowByte(float value) {
    // The negated test also rejects NaN. For example, 0.5 × 255 = 127.5 gives 127.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<GLubyte>(static_cast<int>(value) & 0xFF);
}

}  // namespace

CCParticleSystemQuad* CCParticleSystemQuad::create() { return ccCreateInitialised<CCParticleSystemQuad>(); }

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile) {
    return ccAutoreleaseIfInitialised(new CCParticleSystemQuad(), [plistFile](CCParticleSystemQuad* p) {
        return p->initWithFile(plistFile);
    });
}

CCParticleSystemQuad* CCParticleSystemQuad::create(unsigned int numberOfParticles) {
    return ccAutoreleaseIfInitialised(new CCParticleSystemQuad(),
                                      [numberOfParticles](CCParticleSystemQuad* p) {
                                          return p->initWithTotalParticles(numberOfParticles);
                                      });
}

CCParticleSystemQuad::~CCParticleSystemQuad() {
    // The CPU arrays are freed before the GL names are deleted; both calls tolerate members that
    // are already null or zero.
    freeMemory();
    deleteBuffers();
}

void CCParticleSystemQuad::freeMemory() {
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
}

void CCParticleSystemQuad::deleteBuffers() {
    // Nothing was created, so no GL call is made and the cached VAO binding is left alone.
    if (!m_pBuffersVBO[0] && !m_pBuffersVBO[1] && !m_uVAOname) return;
    glDeleteBuffers(2, m_pBuffersVBO);
    m_pBuffersVBO[0] = m_pBuffersVBO[1] = 0;
    glDeleteVertexArraysAPPLE(1, &m_uVAOname);
    m_uVAOname = 0;
    // The state cache must not believe a deleted name is still bound.
    ccGLBindVAO(0);
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles) {
    if (numberOfParticles > kCCParticleMaxQuads) {
        CCLog("CCParticleSystemQuad: %u particles exceed the %u one system can draw", numberOfParticles,
              kCCParticleMaxQuads);
        return false;
    }
    // A batched system owns a block of exactly its size in the batch atlas.
    if (m_pBatchNode && numberOfParticles != m_uTotalParticles) {
        CCLog("CCParticleSystemQuad: cannot change the capacity of a system in a batch node");
        return false;
    }
    if (!CCParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    if (!m_pBatchNode) {
        if (!allocMemory()) return false;
        initIndices();
        setupVBOandVAO();
    }
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

bool CCParticleSystemQuad::allocMemory() {
    freeMemory();
    // A zero capacity still allocates one quad, so that success here always means non-null arrays.
    const size_t n = m_uTotalParticles ? m_uTotalParticles : 1;
    m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::calloc(n, kQuadSize));
    m_pIndices = static_cast<GLushort*>(std::calloc(n * kIndicesPerQuad, sizeof(GLushort)));
    // A partial allocation is undone, so both pointers are null after a failure.
    if (!m_pQuads || !m_pIndices) {
        CCLog("CCParticleSystemQuad: not enough memory for %u quads", m_uTotalParticles);
        freeMemory();
        return false;
    }
    return true;
}

void CCParticleSystemQuad::initIndices() { ccFillQuadIndices(m_pIndices, m_uTotalParticles); }

void CCParticleSystemQuad::setupVBOandVAO() {
    deleteBuffers();
    // Particles are flat: the position attribute reads x and y only.
    ccSetupQuadBuffers(&m_uVAOname, m_pBuffersVBO, m_pQuads, m_uTotalParticles, m_pIndices, 2);
}

ccV3F_C4B_T2F_Quad* CCParticleSystemQuad::quadBlock() {
    if (m_pBatchNode) return m_pBatchNode->getTextureAtlas()->getQuads() + m_uAtlasIndex;
    return m_pQuads;
}

void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& rect) {
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // The rectangle is given in points and scaled to pixels. For example, at scale 2 a rect (0, 0,
    // 32, 32) on a 64 × 64 texture maps to u 0 to 1 and v 0 to 1.
    const CCRect pixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                        rect.size.height * scale);
    float wide = rect.size.width;
    float high = rect.size.height;
    // Without a texture, the divisors fall back to the rectangle's own point size.
    if (m_pTexture) {
        wide = float(m_pTexture->getPixelsWide());
        high = float(m_pTexture->getPixelsHigh());
    }
    const float left = pixels.origin.x / wide;
    const float right = left + pixels.size.width / wide;
    // Texture rows run downward: the top corners take the smaller v.
    const float top = pixels.origin.y / high;
    const float bottom = top + pixels.size.height / high;

    ccV3F_C4B_T2F_Quad* quads = quadBlock();
    // A system with no arrays, such as one left empty by dropPool, returns here without writing.
    if (!quads) return;
    for (unsigned int i = 0; i < m_uTotalParticles; ++i) {
        quads[i].bl.texCoords = {left, bottom};
        quads[i].br.texCoords = {right, bottom};
        quads[i].tl.texCoords = {left, top};
        quads[i].tr.texCoords = {right, top};
    }
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect) {
    if (!texture) return;
    // The base texture is replaced only when the GL name differs, but the coordinates are always
    // rewritten.
    if (!m_pTexture || texture->getName() != m_pTexture->getName()) CCParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture) {
    if (!texture) {
        // Clearing the texture leaves the existing texture coordinates as they are.
        CCParticleSystem::setTexture(nullptr);
        return;
    }
    const CCSize size = texture->getContentSize();
    setTextureWithRect(texture, CCRect(0, 0, size.width, size.height));
}

void CCParticleSystemQuad::setDisplayFrame(CCSpriteFrame* spriteFrame) {
    CCTexture2D* texture = spriteFrame ? spriteFrame->getTexture() : nullptr;
    if (!texture) return;
    // The frame's rectangle is ignored, and a frame with the current texture changes nothing.
    if (!m_pTexture || texture->getName() != m_pTexture->getName()) setTexture(texture);
}

void CCParticleSystemQuad::updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition) {
    // A batched particle writes at its own atlasIndex inside the block; a standalone one writes
    // the slot m_uParticleIdx, which is the position this update is filling.
    ccV3F_C4B_T2F_Quad* quad = m_pBatchNode ? quadBlock() + particle->atlasIndex : m_pQuads + m_uParticleIdx;

    const ccColor4F& c = particle->color;
    // With premultiplication, the colour channels are scaled by alpha. For example, (1, 0.5, 0,
    // 0.5) becomes bytes 127, 63, 0, 127.
    const float alpha = m_bOpacityModifyRGB ? c.a : 1.0f;
    const ccColor4B color = {lowByte(c.r * alpha * 255), lowByte(c.g * alpha * 255),
                             lowByte(c.b * alpha * 255), lowByte(c.a * 255)};
    quad->bl.colors = color;
    quad->br.colors = color;
    quad->tl.colors = color;
    quad->tr.colors = color;

    const float h = particle->size / 2;
    const float x = newPosition.x;
    const float y = newPosition.y;
    // An unrotated particle is an axis-aligned square of side particle->size, centred on
    // newPosition.
    if (particle->rotation == 0.0f) {
        quad->bl.vertices.x = x - h;
        quad->bl.vertices.y = y - h;
        quad->br.vertices.x = x + h;
        quad->br.vertices.y = y - h;
        quad->tl.vertices.x = x - h;
        quad->tl.vertices.y = y + h;
        quad->tr.vertices.x = x + h;
        quad->tr.vertices.y = y + h;
        return;
    }
    // Turns the square clockwise by the rotation in degrees.
    const float theta = -(particle->rotation * 0.017453292f);
    const float cr = std::cos(theta);
    const float sr = std::sin(theta);
    auto corner = [&](ccVertex3F& v, float dx, float dy) {
        v.x = dx * cr - dy * sr + x;
        v.y = dx * sr + dy * cr + y;
    };
    corner(quad->bl.vertices, -h, -h);
    corner(quad->br.vertices, h, -h);
    corner(quad->tr.vertices, h, h);
    corner(quad->tl.vertices, -h, h);
}

void CCParticleSystemQuad::postStep() {
    // A batched system has no quads or buffers of its own, so there is nothing to upload.
    if (!m_pQuads || !m_pBuffersVBO[0] || m_uTotalParticles == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    // All allocated slots are uploaded each step, including those beyond the live particles.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(kQuadSize * m_uTotalParticles), m_pQuads);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemQuad::draw() {
    // The batch node draws batched systems, and a system with no texture draws nothing.
    if (!m_pTexture || m_pBatchNode) return;
    CC_NODE_DRAW_SETUP();
    ccGLBindTexture2D(m_pTexture->getName());
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    ccGLBindVAO(m_uVAOname);
    // Only the first m_uParticleIdx quads are drawn, at six indices each; for example, 10
    // particles use 60 indices.
    glDrawElements(GL_TRIANGLES, GLsizei(m_uParticleIdx * kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
    CC_INCREMENT_GL_DRAWS(1);
}

void CCParticleSystemQuad::dropPool() {
    CCLog("CCParticleSystemQuad: no memory for quads of its own; the system is left empty");
    // Zeroing all three counts keeps updates and draws away from the quads that were not
    // allocated.
    m_uTotalParticles = 0;
    m_uParticleCount = 0;
    m_uParticleIdx = 0;
}

void CCParticleSystemQuad::setBatchNode(CCParticleBatchNode* batchNode) {
    if (m_pBatchNode == batchNode) return;
    CCParticleBatchNode* oldBatch = m_pBatchNode;
    CCParticleSystem::setBatchNode(batchNode);

    // batchNode differs from m_pBatchNode and is null, so oldBatch is non-null here.
    if (!batchNode) {
        // Rendering by itself again, with the texture the batch node drew it with.
        if (!allocMemory()) {
            dropPool();
            return;
        }
        initIndices();
        // The texture is taken from the old batch, and the texture coordinates are rebuilt on the
        // new quads before the buffers are filled from them.
        if (CCTexture2D* texture = oldBatch->getTexture()) setTexture(texture);
        setupVBOandVAO();
    } else if (!oldBatch) {
        // The system's quads are copied into the atlas at its atlas index, then its own arrays and
        // GL objects are dropped. Moving from one batch node to another does nothing beyond the
        // base call.
        if (m_pQuads) {
            std::memcpy(batchNode->getTextureAtlas()->getQuads() + m_uAtlasIndex, m_pQuads,
                        kQuadSize * m_uTotalParticles);
        }
        freeMemory();
        deleteBuffers();
    }
}

void CCParticleSystemQuad::setTotalParticles(unsigned int totalParticles) {
    // Asking for the current capacity only restarts the system.
    if (totalParticles == m_uTotalParticles) {
        resetSystem();
        return;
    }
    if (m_pBatchNode) {
        CCLog("CCParticleSystemQuad: a system in a batch node keeps its %u particles", m_uTotalParticles);
        return;
    }
    if (totalParticles > kCCParticleMaxQuads) {
        CCLog("CCParticleSystemQuad: %u particles exceed the %u one system can draw", totalParticles,
              kCCParticleMaxQuads);
        return;
    }
    if (totalParticles > m_uAllocatedParticles) {
        const size_t n = totalParticles;
        // Each successful realloc is stored at once, because the old block may already have been
        // moved or freed.
        auto* particles = static_cast<tCCParticle*>(std::realloc(m_pParticles, n * sizeof(tCCParticle)));
        if (particles) m_pParticles = particles;
        auto* quads = static_cast<ccV3F_C4B_T2F_Quad*>(std::realloc(m_pQuads, n * kQuadSize));
        if (quads) m_pQuads = quads;
        auto* indices =
            static_cast<GLushort*>(std::realloc(m_pIndices, n * kIndicesPerQuad * sizeof(GLushort)));
        if (indices) m_pIndices = indices;
        if (!particles || !quads || !indices) {
            CCLog("CCParticleSystemQuad: not enough memory to grow to %u particles", totalParticles);
            return;
        }
        // Every grown array is zeroed and rebuilt from scratch, so the live particles are lost.
        std::memset(static_cast<void*>(m_pParticles), 0, n * sizeof(tCCParticle));
        std::memset(m_pQuads, 0, n * kQuadSize);
        std::memset(m_pIndices, 0, n * kIndicesPerQuad * sizeof(GLushort));
        m_uAllocatedParticles = totalParticles;
        m_uTotalParticles = totalParticles;
        // The zeroed pool holds no particle.
        m_uParticleCount = 0;
        initIndices();
        // Reapplying the texture rewrites the texture coordinates on the freshly zeroed quads.
        if (m_pTexture) setTexture(m_pTexture);
        setupVBOandVAO();
    } else {
        // Shrinking keeps the allocated arrays and buffers, and changes only how many slots are
        // used and uploaded.
        m_uTotalParticles = totalParticles;
    }
    resetSystem();
}

}  // namespace tarra
