/*
 * Batches particle systems into one texture atlas that is drawn with one call. addChild checks the
 * node type, that it has no parent and the quad limit, grows the atlas if needed, inserts the
 * system in z-order and opens its block of quads right after the block of the child before it.
 * Each change to the children ends with renumberAtlasIndexes, so each block starts where the
 * previous one ends. removeChild and reorderChild shift quads to keep that layout. visit draws
 * only the atlas and never visits the children.
 */
#include "particles/CCParticleBatchNode.h"

#include "base/CCArray.h"
#include "base/ccMacros.h"
#include "effects/CCGrid.h"
#include "math/GL/matrix.h"
#include "particles/CCParticleSystem.h"
#include "platform/CCCommon.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"
#include "renderer/ccNodeDrawSetup.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// Starting size of the children array when attachChildInZOrder has to create it.
constexpr unsigned int kChildrenCapacity = 4;

// Unchecked cast: addChild lets only particle systems into m_children.
inline CCParticleSystem* systemAt(CCArray* children, unsigned int index) {
    return static_cast<CCParticleSystem*>(children->objectAtIndex(index));
}

}  // namespace

CCParticleBatchNode* CCParticleBatchNode::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    return ccAutoreleaseIfInitialised(new CCParticleBatchNode(), [texture, capacity](CCParticleBatchNode* b) {
        return b->initWithTexture(texture, capacity);
    });
}

CCParticleBatchNode* CCParticleBatchNode::create(const char* imageFile, unsigned int capacity) {
    return ccAutoreleaseIfInitialised(
        new CCParticleBatchNode(),
        [imageFile, capacity](CCParticleBatchNode* b) { return b->initWithFile(imageFile, capacity); });
}

CCParticleBatchNode::~CCParticleBatchNode() { CC_SAFE_RELEASE(m_pTextureAtlas); }

bool CCParticleBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    // Without a texture nothing could be drawn; beyond the limit the atlas's 16-bit indices wrap.
    if (!texture) {
        CCLog("CCParticleBatchNode: no texture");
        return false;
    }
    if (capacity > kCCParticleMaxQuads) {
        CCLog("CCParticleBatchNode: capacity %u exceeds the %u quads one draw call can index", capacity,
              kCCParticleMaxQuads);
        return false;
    }
    // Releases any earlier atlas, so calling init again replaces it.
    CC_SAFE_RELEASE_NULL(m_pTextureAtlas);
    m_pTextureAtlas = new CCTextureAtlas();
    if (!m_pTextureAtlas->initWithTexture(texture, capacity)) {
        CCLog("CCParticleBatchNode: no memory for %u quads", capacity);
        return false;
    }
    CC_SAFE_RELEASE(m_children);
    m_children = new CCArray(capacity);
    // Premultiplied-alpha blending by default; setTexture switches to SRC_ALPHA for textures that
    // are not premultiplied.
    m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

bool CCParticleBatchNode::initWithFile(const char* imageFile, unsigned int capacity) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(imageFile);
    if (!texture) {
        CCLog("CCParticleBatchNode: cannot load image %s", imageFile ? imageFile : "(null)");
        return false;
    }
    return initWithTexture(texture, capacity);
}

void CCParticleBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    // A failed cast yields null, so any node that is not a particle system is refused here.
    auto* system = dynamic_cast<CCParticleSystem*>(child);
    if (!system) {
        CCLog("CCParticleBatchNode::addChild: only particle systems can join; ignored");
        return;
    }
    if (system->getParent()) {
        CCLog("CCParticleBatchNode::addChild: child already has a parent; ignored");
        return;
    }
    // Room is made before the child is attached, so that a refusal leaves nothing half done.
    const unsigned int needed = m_pTextureAtlas->getTotalQuads() + system->getTotalParticles();
    if (needed > kCCParticleMaxQuads) {
        CCLog("CCParticleBatchNode::addChild: %u quads exceed the %u one draw call can index; ignored",
              needed, kCCParticleMaxQuads);
        return;
    }
    if (needed > m_pTextureAtlas->getCapacity() && !growAtlasCapacity(needed)) return;

    // The first child's blend function becomes the batch's; later children must match it.
    if (!m_children || m_children->count() == 0) setBlendFunc(system->getBlendFunc());

    const unsigned int pos = attachChildInZOrder(system, zOrder, tag);
    unsigned int atlasIndex = 0;
    // The new block starts at the end of the previous child's block. For example, a previous child
    // at index 100 with 50 particles gives an index of 150; the first child starts at 0.
    if (pos > 0) {
        CCParticleSystem* previous = systemAt(m_children, pos - 1);
        atlasIndex = previous->getAtlasIndex() + previous->getTotalParticles();
    }
    reserveChildQuads(system, atlasIndex);
    system->setBatchNode(this);
}

unsigned int CCParticleBatchNode::attachChildInZOrder(CCParticleSystem* child, int z, int tag) {
    if (!m_children) m_children = new CCArray(kChildrenCapacity);
    const unsigned int pos = childIndexForZOrder(z);
    m_children->insertObject(child, pos);
    child->setTag(tag);
    child->storeZOrder(z);
    child->setParent(this);
    // Children added while the batch is running are entered at once.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    return pos;
}

unsigned int CCParticleBatchNode::childIndexForZOrder(int z) {
    const unsigned int count = m_children ? m_children->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        // Strictly greater, so a child goes after the children that already share its z-order.
        if (systemAt(m_children, i)->getZOrder() > z) return i;
    }
    return count;
}

// Grows to exactly the quantity; the new quads are zeroed.
bool CCParticleBatchNode::growAtlasCapacity(unsigned int quantity) {
    const unsigned int oldCapacity = m_pTextureAtlas->getCapacity();
    if (!m_pTextureAtlas->resizeCapacity(quantity)) {
        CCLog("CCParticleBatchNode: cannot grow the atlas to %u quads", quantity);
        return false;
    }
    // Zeroes only the new tail. Growing from 500 to 1000 clears quads 500 to 999.
    m_pTextureAtlas->fillWithEmptyQuadsFromIndex(oldCapacity, quantity - oldCapacity);
    return true;
}

// The atlas already has room for the block (see addChild).
void CCParticleBatchNode::reserveChildQuads(CCParticleSystem* child, unsigned int atlasIndex) {
    const unsigned int childTotal = child->getTotalParticles();
    child->setAtlasIndex(atlasIndex);
    // When the block is not at the end, the later quads move up by childTotal. Example: with 300
    // quads, inserting 50 at 100 moves quads 100..299 to 150..349.
    if (atlasIndex + childTotal != m_pTextureAtlas->getTotalQuads()) {
        m_pTextureAtlas->moveQuadsFromIndex(atlasIndex, atlasIndex + childTotal);
    }
    // The opened block holds copies of the quads that moved up until the child writes its own.
    m_pTextureAtlas->fillWithEmptyQuadsFromIndex(atlasIndex, childTotal);
    m_pTextureAtlas->increaseTotalQuadsWith(childTotal);
    // Recomputes every start from child order. The new child gets the index computed in addChild,
    // and each later child moves up by its particle count.
    renumberAtlasIndexes();
}

void CCParticleBatchNode::renumberAtlasIndexes() {
    const unsigned int count = m_children ? m_children->count() : 0;
    unsigned int index = 0;
    for (unsigned int i = 0; i < count; ++i) {
        CCParticleSystem* child = systemAt(m_children, i);
        child->setAtlasIndex(index);
        index += child->getTotalParticles();
    }
}

void CCParticleBatchNode::removeChild(CCNode* child, bool cleanup) {
    if (!child || !m_children || !m_children->containsObject(child)) return;
    auto* system = static_cast<CCParticleSystem*>(child);
    // Keeps the system alive through CCNode::removeChild while its atlas index and particle count
    // are still read.
    system->retain();
    CCNode::removeChild(system, cleanup);
    const unsigned int total = system->getTotalParticles();
    m_pTextureAtlas->removeQuadsAtIndex(system->getAtlasIndex(), total);
    // Once the gap is closed, this zeroes the total-many quads just past the remaining ones, which
    // still hold stale copies.
    m_pTextureAtlas->fillWithEmptyQuadsFromIndex(m_pTextureAtlas->getTotalQuads(), total);
    system->setBatchNode(nullptr);
    renumberAtlasIndexes();
    system->release();
}

void CCParticleBatchNode::removeChildAtIndex(unsigned int index, bool doCleanup) {
    if (!m_children || index >= m_children->count()) return;
    removeChild(systemAt(m_children, index), doCleanup);
}

void CCParticleBatchNode::removeAllChildrenWithCleanup(bool doCleanup) {
    const unsigned int count = m_children ? m_children->count() : 0;
    // Batch links are cleared while the children are still in the array.
    for (unsigned int i = 0; i < count; ++i) systemAt(m_children, i)->setBatchNode(nullptr);
    CCNode::removeAllChildrenWithCleanup(doCleanup);
    m_pTextureAtlas->removeAllQuads();
}

// Example: with z-orders [0, 1, 2], moving the first child to z 5 gives an index of 3 that counts
// the child itself, so the result is 2.
void CCParticleBatchNode::findReorderIndexes(CCParticleSystem* child, int z, unsigned int* oldIndex,
                                             unsigned int* newIndex) {
    *newIndex = childIndexForZOrder(z);
    *oldIndex = m_children->indexOfObject(child);
    // Taking the child out shifts the later children down by one.
    if (*oldIndex < *newIndex) *newIndex -= 1;
}

void CCParticleBatchNode::reorderChild(CCNode* child, int zOrder) {
    if (!child || !m_children || !m_children->containsObject(child)) return;
    // An unchanged z-order moves nothing.
    if (zOrder == child->getZOrder()) return;
    auto* system = static_cast<CCParticleSystem*>(child);
    system->retain();
    // With one child there is nothing to move, but the new z-order is still stored below.
    if (m_children->count() > 1) {
        unsigned int oldIndex = 0;
        unsigned int newIndex = 0;
        findReorderIndexes(system, zOrder, &oldIndex, &newIndex);
        if (oldIndex != newIndex) {
            m_children->removeObjectAtIndex(oldIndex);
            m_children->insertObject(system, newIndex);
            // Read before renumbering overwrites it.
            const unsigned int oldAtlasIndex = system->getAtlasIndex();
            renumberAtlasIndexes();
            // Moves the child's whole block from its old start to the start that renumbering gave
            // it.
            m_pTextureAtlas->moveQuadsFromIndex(oldAtlasIndex, system->getTotalParticles(),
                                                system->getAtlasIndex());
            system->updateWithNoTime();
        }
    }
    system->storeZOrder(zOrder);
    system->release();
}

void CCParticleBatchNode::disableParticleQuad(unsigned int particleIndex) {
    // Sets all four corners to the origin, so the quad has no area. Colours and texture
    // coordinates are kept.
    ccV3F_C4B_T2F_Quad* quad = m_pTextureAtlas->getQuads() + particleIndex;
    quad->bl.vertices.x = quad->bl.vertices.y = 0;
    quad->br.vertices.x = quad->br.vertices.y = 0;
    quad->tl.vertices.x = quad->tl.vertices.y = 0;
    quad->tr.vertices.x = quad->tr.vertices.y = 0;
}

// Children are never visited: their particles reach the atlas through their own steps.
void CCParticleBatchNode::visit() {
    if (!m_visible) return;
    // The matrix push and pop keep this node's transform from reaching later siblings.
    kmGLPushMatrix();
    const bool gridActive = m_grid && m_grid->isActive();
    if (gridActive) {
        m_grid->beforeDraw();
        transformAncestors();
    }
    transform();
    draw();
    if (gridActive) m_grid->afterDraw(this);
    kmGLPopMatrix();
}

void CCParticleBatchNode::draw() {
    // With no quads, the draw setup and the GL calls are skipped.
    if (m_pTextureAtlas->getTotalQuads() == 0) return;
    CC_NODE_DRAW_SETUP();
    // Set on each draw so that other nodes' blend state does not carry over.
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    m_pTextureAtlas->drawQuads();
}

CCTexture2D* CCParticleBatchNode::getTexture() {
    return m_pTextureAtlas ? m_pTextureAtlas->getTexture() : nullptr;
}

void CCParticleBatchNode::setTexture(CCTexture2D* texture) {
    if (!m_pTextureAtlas) return;
    m_pTextureAtlas->setTexture(texture);
    // Switches only while the default premultiplied pair is in use; a custom blend function is
    // kept.
    if (texture && !texture->hasPremultipliedAlpha() && m_tBlendFunc.src == GL_ONE &&
        m_tBlendFunc.dst == GL_ONE_MINUS_SRC_ALPHA) {
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

}  // namespace tarra
