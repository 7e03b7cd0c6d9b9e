/*
 * Keeps a fixed-capacity CPU array of quads plus a matching index array, and mirrors the quads
 * into a GL vertex buffer bound through a VAO. initWithTexture allocates both arrays, fills the
 * indices and creates the GL buffers, so it must run before any edit or draw. The edit methods
 * only shift or overwrite quads in memory and set m_bDirty. drawNumberOfQuads re-uploads the quads
 * when that flag is set or the buffer holds too few, then issues one indexed draw for a contiguous
 * range.
 */
#include "renderer/CCTextureAtlas.h"

#include <cstdlib>
#include <cstring>

#include "base/CCString.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"
#include "renderer/ccQuadBuffers.h"

namespace tarra {

namespace {

constexpr size_t kQuadSize = sizeof(ccV3F_C4B_T2F_Quad);

// Overlapping moves of whole quads.
inline void moveQuads(ccV3F_C4B_T2F_Quad* quads, unsigned int to, unsigned int from, unsigned int count) {
    // memmove is used because source and destination ranges overlap when quads shift by less than
    // the count.
    if (count) std::memmove(quads + to, quads + from, count * kQuadSize);
}

}  // namespace

CCTextureAtlas::CCTextureAtlas() = default;

// The GL buffers and VAO are deleted before the VAO binding is reset to 0, and the texture
// reference taken by setTexture is dropped last.
CCTextureAtlas::~CCTextureAtlas() {
    std::free(m_pQuads);
    std::free(m_pIndices);
    glDeleteBuffers(2, m_pBuffersVBO);
    glDeleteVertexArraysAPPLE(1, &m_uVAOname);
    ccGLBindVAO(0);
    CC_SAFE_RELEASE(m_pTexture);
}

void CCTextureAtlas::setTexture(CCTexture2D* texture) {
    // Retaining before releasing keeps the texture alive when the same texture is set again.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

ccV3F_C4B_T2F_Quad* CCTextureAtlas::getQuads() {
    // The pointer lets callers write quads directly, so the next draw must assume they changed and
    // upload again.
    m_bDirty = true;
    return m_pQuads;
}

const char* CCTextureAtlas::description() {
    return CCString::createWithFormat("<CCTextureAtlas | totalQuads = %u>", m_uTotalQuads)->getCString();
}

// On failure the half-built atlas is released, so callers get either an autoreleased atlas or
// null.
CCTextureAtlas* CCTextureAtlas::create(const char* file, unsigned int capacity) {
    CCTextureAtlas* atlas = new CCTextureAtlas();
    if (atlas->initWithFile(file, capacity)) {
        atlas->autorelease();
        return atlas;
    }
    atlas->release();
    return nullptr;
}

CCTextureAtlas* CCTextureAtlas::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    CCTextureAtlas* atlas = new CCTextureAtlas();
    if (atlas->initWithTexture(texture, capacity)) {
        atlas->autorelease();
        return atlas;
    }
    atlas->release();
    return nullptr;
}

bool CCTextureAtlas::initWithFile(const char* file, unsigned int capacity) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        CCLog("CCTextureAtlas: cannot load texture %s", file ? file : "(null)");
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    // With capacity 0, malloc may return null; the failure test below ignores that case, so an
    // empty atlas still initializes.
    m_uCapacity = capacity;
    m_uTotalQuads = 0;
    setTexture(texture);
    m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::malloc(size_t(capacity) * kQuadSize));
    m_pIndices = static_cast<GLushort*>(std::malloc(size_t(capacity) * 6 * sizeof(GLushort)));
    if ((!m_pQuads || !m_pIndices) && capacity > 0) {
        CC_SAFE_FREE(m_pQuads);
        CC_SAFE_FREE(m_pIndices);
        // On allocation failure the texture retained just above is released again, leaving no
        // texture, quads or indices behind.
        CC_SAFE_RELEASE_NULL(m_pTexture);
        return false;
    }
    if (capacity > 0) {
        std::memset(m_pQuads, 0, size_t(capacity) * kQuadSize);
        std::memset(m_pIndices, 0, size_t(capacity) * 6 * sizeof(GLushort));
    }
    setupIndices();
    setupVBOandVAO();
    m_bDirty = true;
    return true;
}

void CCTextureAtlas::setupIndices() { ccFillQuadIndices(m_pIndices, m_uCapacity); }

void CCTextureAtlas::setupVBOandVAO() {
    ccSetupQuadBuffers(&m_uVAOname, m_pBuffersVBO, m_pQuads, m_uCapacity, m_pIndices, 3);
    // The buffers were just filled from the whole quad array, so the full capacity counts as
    // uploaded.
    m_uUploadedQuads = m_uCapacity;
}

void CCTextureAtlas::recreateBuffers() {
    glDeleteBuffers(2, m_pBuffersVBO);
    glDeleteVertexArraysAPPLE(1, &m_uVAOname);
    // The VAO binding is reset only when an old VAO name existed.
    if (m_uVAOname) ccGLBindVAO(0);
    setupVBOandVAO();
    m_bDirty = true;
}

void CCTextureAtlas::mapBuffers() {
    // The VAO is unbound first, because binding the element buffer while a VAO is bound would
    // change that VAO's state.
    ccGLBindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_uCapacity * kQuadSize), m_pQuads, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_uUploadedQuads = m_uCapacity;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_uCapacity * 6 * sizeof(GLushort)), m_pIndices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void CCTextureAtlas::updateQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index) {
    // The total grows to cover the written index. For example, index 7 with 3 quads gives a total
    // of 8, and quads 3 to 6 keep whatever they already held.
    if (index + 1 > m_uTotalQuads) m_uTotalQuads = index + 1;
    m_pQuads[index] = *quad;
    m_bDirty = true;
}

void CCTextureAtlas::insertQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index) {
    const unsigned int oldTotal = m_uTotalQuads;
    m_uTotalQuads++;
    // Quads from index up to the old end move up by one. For example, index 2 with 5 quads moves
    // quads 2 to 4 into slots 3 to 5.
    if (index < oldTotal) moveQuads(m_pQuads, index + 1, index, oldTotal - index);
    m_pQuads[index] = *quad;
    m_bDirty = true;
}

void CCTextureAtlas::insertQuads(ccV3F_C4B_T2F_Quad* quads, unsigned int index, unsigned int amount) {
    const unsigned int oldTotal = m_uTotalQuads;
    m_uTotalQuads += amount;
    if (index < oldTotal) moveQuads(m_pQuads, index + amount, index, oldTotal - index);
    std::memcpy(m_pQuads + index, quads, size_t(amount) * kQuadSize);
    m_bDirty = true;
}

void CCTextureAtlas::insertQuadFromIndex(unsigned int oldIndex, unsigned int newIndex) {
    if (oldIndex == newIndex) return;
    // The quad is copied out before the shift overwrites its slot. For example, old 1 and new 4
    // saves quad 1, moves quads 2 to 4 down into 1 to 3, then writes the saved quad at 4.
    const ccV3F_C4B_T2F_Quad saved = m_pQuads[oldIndex];
    if (oldIndex < newIndex) {
        moveQuads(m_pQuads, oldIndex, oldIndex + 1, newIndex - oldIndex);
    } else {
        moveQuads(m_pQuads, newIndex + 1, newIndex, oldIndex - newIndex);
    }
    m_pQuads[newIndex] = saved;
    m_bDirty = true;
}

void CCTextureAtlas::removeQuadAtIndex(unsigned int index) {
    // Only the tail behind the index moves down. For example, index 1 with 5 quads moves 3 quads.
    moveQuads(m_pQuads, index, index + 1, m_uTotalQuads - 1 - index);
    m_uTotalQuads--;
    m_bDirty = true;
}

void CCTextureAtlas::removeQuadsAtIndex(unsigned int index, unsigned int amount) {
    moveQuads(m_pQuads, index, index + amount, m_uTotalQuads - index - amount);
    m_uTotalQuads -= amount;
    m_bDirty = true;
}

void CCTextureAtlas::removeAllQuads() { m_uTotalQuads = 0; }

bool CCTextureAtlas::resizeCapacity(unsigned int newCapacity) {
    if (newCapacity == m_uCapacity) return true;
    const unsigned int oldCapacity = m_uCapacity;
    // When shrinking, quads beyond the new capacity are dropped from the total.
    if (m_uTotalQuads > newCapacity) m_uTotalQuads = newCapacity;
    m_uCapacity = newCapacity;

    const size_t quadBytes = size_t(newCapacity) * kQuadSize;
    const size_t indexBytes = size_t(newCapacity) * 6 * sizeof(GLushort);
    auto* quads = static_cast<ccV3F_C4B_T2F_Quad*>(m_pQuads ? std::realloc(m_pQuads, quadBytes)
                                                            : std::malloc(quadBytes));
    // When realloc fails it returns null and leaves the old block in place, so the old pointer is
    // kept and then freed by the failure branch below.
    if (quads) m_pQuads = quads;
    auto* indices =
        static_cast<GLushort*>(m_pIndices ? std::realloc(m_pIndices, indexBytes) : std::malloc(indexBytes));
    if (indices) m_pIndices = indices;
    if ((!quads || !indices) && newCapacity > 0) {
        CC_SAFE_FREE(m_pQuads);
        CC_SAFE_FREE(m_pIndices);
        m_uTotalQuads = 0;
        m_uCapacity = 0;
        return false;
    }
    if (newCapacity > oldCapacity) {
        // Only the newly added slots are zeroed. The indices are rebuilt for the whole capacity,
        // and mapBuffers re-uploads both arrays at the new size.
        std::memset(m_pQuads + oldCapacity, 0, size_t(newCapacity - oldCapacity) * kQuadSize);
    }
    setupIndices();
    mapBuffers();
    m_bDirty = true;
    return true;
}

void CCTextureAtlas::increaseTotalQuadsWith(unsigned int amount) { m_uTotalQuads += amount; }

void CCTextureAtlas::moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex) {
    if (oldIndex == newIndex || amount == 0) return;
    const size_t bytes = size_t(amount) * kQuadSize;
    // The moved block goes through a temporary copy because the gap shift overwrites its source.
    // If that allocation fails, nothing moves.
    auto* block = static_cast<ccV3F_C4B_T2F_Quad*>(std::malloc(bytes));
    if (!block) return;
    std::memcpy(block, m_pQuads + oldIndex, bytes);
    if (newIndex < oldIndex) {
        // Moving back, for example old 5, amount 2, new 1: quads 1 to 4 shift up into 3 to 6, and
        // the block lands in 1 to 2. Moving forward shifts the quads between the block and its
        // target down by the amount instead.
        moveQuads(m_pQuads, newIndex + amount, newIndex, oldIndex - newIndex);
    } else {
        moveQuads(m_pQuads, oldIndex, oldIndex + amount, newIndex - oldIndex);
    }
    std::memcpy(m_pQuads + newIndex, block, bytes);
    std::free(block);
    m_bDirty = true;
}

void CCTextureAtlas::moveQuadsFromIndex(unsigned int index, unsigned int newIndex) {
    // Everything from index to the end of the total is moved so that it starts at newIndex.
    moveQuads(m_pQuads, newIndex, index, m_uTotalQuads - index);
}

void CCTextureAtlas::fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount) {
    std::memset(m_pQuads + index, 0, size_t(amount) * kQuadSize);
}

void CCTextureAtlas::drawQuads() { drawNumberOfQuads(m_uTotalQuads, 0); }

void CCTextureAtlas::drawNumberOfQuads(unsigned int n, unsigned int start) {
    if (n == 0) return;
    ccGLBindTexture2D(m_pTexture ? m_pTexture->getName() : 0);

    // Upload every quad up to the last one drawn, also when a clean buffer holds fewer.
    const unsigned int needed = start + n;
    // For example, start 4 and n 3 need 7 quads. A clean buffer holding 5 is therefore uploaded
    // again with 7, clamped to the capacity.
    if (m_bDirty || needed > m_uUploadedQuads) {
        const unsigned int count = needed <= m_uCapacity ? needed : m_uCapacity;
        glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
        // Passing null to glBufferData replaces the buffer storage before it is mapped and filled.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * kQuadSize), nullptr, GL_DYNAMIC_DRAW);
        void* buffer = glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
        if (buffer) {
            std::memcpy(buffer, m_pQuads, count * kQuadSize);
            glUnmapBuffer(GL_ARRAY_BUFFER);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // A failed map records zero uploaded quads, so the next draw tries again.
        m_uUploadedQuads = buffer ? count : 0;
        m_bDirty = false;
    }

    ccGLBindVAO(m_uVAOname);
    // The index offset is in bytes, at six shorts per quad. For example, start 4 begins 48 bytes
    // into the element buffer.
    glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<GLvoid*>(size_t(start) * 6 * sizeof(GLushort)));
    CC_INCREMENT_GL_DRAWS(1);
}

}  // namespace tarra
