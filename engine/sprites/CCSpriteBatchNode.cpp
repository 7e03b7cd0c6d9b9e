/*
 * Keeps one quad per batched sprite in a texture atlas and draws all of them with a single
 * drawQuads call. m_pobDescendants lists the sprites of the whole subtree in the same order as the
 * atlas, so the sprite at position i has atlas index i and owns quad i. addChild appends a new
 * sprite and its subtree at the end and marks the order dirty. The next visit's sortAllChildren
 * then swaps quads into depth-first order, with negative-z children ahead of their parent. draw
 * lets the children update their transforms so dirty quads are rewritten, then draws the whole
 * atlas.
 */
#include "sprites/CCSpriteBatchNode.h"

#include <utility>

#include "base/CCArray.h"
#include "effects/CCGrid.h"
#include "math/GL/matrix.h"
#include "platform/CCCommon.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

namespace {

// The static_cast assumes the array holds only sprites, and index must be below its count.
CCSprite* spriteAt(CCArray* array, unsigned int index) {
    return static_cast<CCSprite*>(array->objectAtIndex(index));
}

// Position of a node among its parent's children, or CC_INVALID_INDEX.
unsigned int indexAmongSiblings(CCNode* node) {
    // A node without a parent gives CC_INVALID_INDEX.
    CCArray* brothers = node->getParent() ? node->getParent()->getChildren() : nullptr;
    return brothers ? brothers->indexOfObject(node) : CC_INVALID_INDEX;
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage) {
    return create(fileImage, kDefaultSpriteBatchCapacity);
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity) {
    return ccAutoreleaseIfInitialised(new CCSpriteBatchNode(), [&](CCSpriteBatchNode* batch) {
        return batch->initWithFile(fileImage, capacity);
    });
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* texture) {
    return createWithTexture(texture, kDefaultSpriteBatchCapacity);
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    return ccAutoreleaseIfInitialised(new CCSpriteBatchNode(), [&](CCSpriteBatchNode* batch) {
        return batch->initWithTexture(texture, capacity);
    });
}

CCSpriteBatchNode::~CCSpriteBatchNode() {
    CC_SAFE_RELEASE(m_pobTextureAtlas);
    CC_SAFE_RELEASE(m_pobDescendants);
}

// Starts from an empty new texture and capacity 0, which initWithTexture raises to the default
// capacity.
bool CCSpriteBatchNode::init() {
    CCTexture2D* texture = new CCTexture2D();
    texture->autorelease();
    return initWithTexture(texture, 0);
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileImage);
    if (!texture) {
        // A null file name is logged as "(null)" rather than passed to the format.
        CCLog("CCSpriteBatchNode: cannot load the image %s", fileImage ? fileImage : "(null)");
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    if (!texture) {
        CCLog("CCSpriteBatchNode::initWithTexture: null texture");
        return false;
    }
    if (capacity == 0) capacity = kDefaultSpriteBatchCapacity;
    // Resetting to premultiplied blending first means a re-init doesn't keep the straight-alpha
    // blend chosen for an earlier texture.
    m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    // A second init drops the previous atlas before building a new one.
    CC_SAFE_RELEASE(m_pobTextureAtlas);
    m_pobTextureAtlas = new CCTextureAtlas();
    if (!m_pobTextureAtlas->initWithTexture(texture, capacity)) return false;
    updateBlendFunc();

    // Both arrays start empty with room for capacity entries, so they stay the same size as the
    // atlas.
    CC_SAFE_RELEASE(m_children);
    m_children = new CCArray(capacity);
    CC_SAFE_RELEASE(m_pobDescendants);
    m_pobDescendants = new CCArray(capacity);

    // The shader matches the quad layout of position, colour and texture coordinates.
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

// ---- texture and blending -----------------------------------------------------------------------

CCTexture2D* CCSpriteBatchNode::getTexture() {
    return m_pobTextureAtlas ? m_pobTextureAtlas->getTexture() : nullptr;
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
    // Before init there is no atlas, and the call does nothing.
    if (!m_pobTextureAtlas) return;
    m_pobTextureAtlas->setTexture(texture);
    updateBlendFunc();
}

void CCSpriteBatchNode::setTextureAtlas(CCTextureAtlas* textureAtlas) {
    ccReplaceRetained(m_pobTextureAtlas, textureAtlas);
}

// A straight-alpha texture needs source-alpha blending; a premultiplied one keeps what was set.
void CCSpriteBatchNode::updateBlendFunc() {
    CCTexture2D* texture = getTexture();
    if (texture && !texture->hasPremultipliedAlpha()) m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

// ---- children -----------------------------------------------------------------------------------

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    // Only sprites have quads, so anything else is logged and dropped.
    auto* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite) {
        CCLog("CCSpriteBatchNode::addChild: only sprites can join a batch; ignored");
        return;
    }
    // Returning before appendChild means a sprite that already has a parent never gets a quad
    // here.
    if (sprite->getParent()) {
        CCNode::addChild(child, zOrder, tag);  // refused there, with its log line
        return;
    }
    // The node add runs first so the sprite has its parent and z. appendChild then puts its quads
    // at the end of the atlas, and the next sortAllChildren moves them into place.
    CCNode::addChild(child, zOrder, tag);
    appendChild(sprite);
}

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder) {
    // Non-children are ignored, and an unchanged z returns without touching the order.
    if (!child || !m_children || !m_children->containsObject(child)) return;
    if (zOrder == child->getZOrder()) return;
    CCNode::reorderChild(child, zOrder);
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
    // Only a child may take quads out of the atlas: anything else would remove another's quad.
    if (!child || !m_children || !m_children->containsObject(child)) return;
    // The quads are taken out while the sprite is still this node's child.
    removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeChildAtIndex(unsigned int index, bool cleanup) {
    // An index past the end is ignored.
    if (!m_children || index >= m_children->count()) return;
    removeChild(static_cast<CCNode*>(m_children->objectAtIndex(index)), cleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // Every descendant at any depth stops pointing at this batch before the node removal. The
    // atlas and descendant list are then emptied together, so they stay parallel.
    if (m_pobDescendants) {
        CCObject* object = nullptr;
        CCARRAY_FOREACH(m_pobDescendants, object) { static_cast<CCSprite*>(object)->setBatchNode(nullptr); }
    }
    CCNode::removeAllChildrenWithCleanup(cleanup);
    if (m_pobDescendants) m_pobDescendants->removeAllObjects();
    if (m_pobTextureAtlas) m_pobTextureAtlas->removeAllQuads();
}

// ---- ordering -----------------------------------------------------------------------------------

void CCSpriteBatchNode::sortAllChildren() {
    // Nothing moves unless an add or a reorder set the flag.
    if (!m_reorderChildDirty) return;
    CCNode::sortAllChildren();  // stable insertion sort by (z, arrival); clears the flag

    const unsigned int n = m_children ? m_children->count() : 0;
    if (n == 0) return;
    // Each child sorts its own children first, because updateAtlasIndex relies on every child list
    // being in z order.
    for (unsigned int i = 0; i < n; ++i) spriteAt(m_children, i)->sortAllChildren();
    // Example: A (z 0, index 0) is added before B (z -1, index 1), and the sort puts B first. B
    // gets 0 and swap(1, 0) moves A to slot 1. A then already holds 1, so nothing else moves.
    int index = 0;
    // Renumbering swaps quads pairwise, so only the quads whose place changed move.
    for (unsigned int i = 0; i < n; ++i) updateAtlasIndex(spriteAt(m_children, i), &index);
}

void CCSpriteBatchNode::updateAtlasIndex(CCSprite* sprite, int* currentIndex) {
    // Gives the sprite the next index in draw order and moves its quad there if it stood
    // elsewhere.
    auto place = [this, sprite, currentIndex] {
        const int oldIndex = static_cast<int>(sprite->getAtlasIndex());
        sprite->setAtlasIndex(static_cast<unsigned int>(*currentIndex));
        sprite->setOrderOfArrival(0);
        // swap also re-indexes the sprite it displaces, so the descendant list and the atlas stay
        // parallel.
        if (oldIndex != *currentIndex) swap(oldIndex, *currentIndex);
        ++*currentIndex;
    };

    CCArray* children = sprite->getChildren();
    const unsigned int count = children ? children->count() : 0;
    if (count == 0) {
        place();
        return;
    }
    bool placed = false;
    // The children are sorted, so a first child with z >= 0 means all are, and the parent goes
    // before them.
    if (spriteAt(children, 0)->getZOrder() >= 0) {
        place();
        placed = true;
    }
    for (unsigned int i = 0; i < count; ++i) {
        CCSprite* child = spriteAt(children, i);
        // The parent goes just before its first non-negative child. With children at z -2, -1 and
        // 3 it lands after the -1 subtree and before the 3 subtree.
        if (!placed && child->getZOrder() >= 0) {
            place();
            placed = true;
        }
        updateAtlasIndex(child, currentIndex);
    }
    // Every child was negative, so the parent comes after all of them.
    if (!placed) place();
}

void CCSpriteBatchNode::swap(int oldIndex, int newIndex) {
    // Indices are checked against the descendant count, which relies on the atlas holding at least
    // that many quads.
    const int count = static_cast<int>(m_pobDescendants->count());
    if (oldIndex < 0 || newIndex < 0 || oldIndex >= count || newIndex >= count) return;
    const auto oldSlot = static_cast<unsigned int>(oldIndex);
    const auto newSlot = static_cast<unsigned int>(newIndex);

    // Swapping the raw slot pointers changes no retain counts.
    CCObject** slots = m_pobDescendants->data->slots;
    ccV3F_C4B_T2F_Quad* quads = m_pobTextureAtlas->getQuads();
    std::swap(slots[oldSlot], slots[newSlot]);
    std::swap(quads[oldSlot], quads[newSlot]);
    // The sprite that stood at the new index now stands at the old one.
    static_cast<CCSprite*>(slots[oldSlot])->setAtlasIndex(oldSlot);
}

// Renumbers the subtree in draw order without moving quads: negative-z subtrees, then the parent
// (never the batch itself), then the rest. It returns the next free index. Example: child P with
// children C1 (z -1) and C2 (z 1), starting at 0, gives C1 0, P 1, C2 2 and returns 3.
unsigned int CCSpriteBatchNode::rebuildIndexInOrder(CCNode* parent, unsigned int index) {
    CCArray* children = parent->getChildren();
    const unsigned int count = children ? children->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        CCSprite* child = spriteAt(children, i);
        if (child->getZOrder() < 0) index = rebuildIndexInOrder(child, index);
    }
    if (parent != this) {
        static_cast<CCSprite*>(parent)->setAtlasIndex(index);
        ++index;
    }
    for (unsigned int i = 0; i < count; ++i) {
        CCSprite* child = spriteAt(children, i);
        if (child->getZOrder() >= 0) index = rebuildIndexInOrder(child, index);
    }
    return index;
}

// Follows the last child down to the deepest last descendant. A sprite without children gives its
// own index.
unsigned int CCSpriteBatchNode::highestAtlasIndexInChild(CCSprite* sprite) {
    CCArray* children = sprite->getChildren();
    if (!children || children->count() == 0) return sprite->getAtlasIndex();
    return highestAtlasIndexInChild(static_cast<CCSprite*>(children->lastObject()));
}

// Follows the first child down. A sprite without children gives its own index.
unsigned int CCSpriteBatchNode::lowestAtlasIndexInChild(CCSprite* sprite) {
    CCArray* children = sprite->getChildren();
    if (!children || children->count() == 0) return sprite->getAtlasIndex();
    return lowestAtlasIndexInChild(spriteAt(children, 0));
}

// Finds where a newly added sprite's quad belongs from its already-placed previous sibling.
// Example: the parent is at 5 and the previous sibling (z -1) is at 4. A new child with z 2 is on
// the other side, so it goes to 6, right after the parent.
unsigned int CCSpriteBatchNode::atlasIndexForChild(CCSprite* sprite, int z) {
    CCNode* parent = sprite->getParent();
    CCArray* brothers = parent ? parent->getChildren() : nullptr;
    const unsigned int i = indexAmongSiblings(sprite);
    CCSprite* previous = i > 0 && i < CC_INVALID_INDEX ? spriteAt(brothers, i - 1) : nullptr;

    // Directly under the batch there is no parent quad, so a sprite goes after the whole subtree
    // of its previous sibling, or to 0 if it is first.
    if (parent == this) return i == 0 || !previous ? 0 : highestAtlasIndexInChild(previous) + 1;

    auto* parentSprite = static_cast<CCSprite*>(parent);
    // A first child goes at the parent's slot if negative, pushing the parent up, and otherwise
    // right after the parent.
    if (i == 0 || !previous) return z < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
    const bool sameSide = (previous->getZOrder() < 0) == (z < 0);
    if (sameSide) return highestAtlasIndexInChild(previous) + 1;
    return parentSprite->getAtlasIndex() + 1;
}

// ---- atlas maintenance --------------------------------------------------------------------------

bool CCSpriteBatchNode::increaseAtlasCapacity() {
    // Grows by about a third, and the +1 lets a zero capacity grow. For example, 0 becomes 1, 2
    // becomes 4 and 29 becomes 40.
    const unsigned int quantity = (m_pobTextureAtlas->getCapacity() + 1) * 4 / 3;
    if (!m_pobTextureAtlas->resizeCapacity(quantity)) {
        CCLog("CCSpriteBatchNode: cannot grow the atlas to %u quads", quantity);
        return false;
    }
    return true;
}

bool CCSpriteBatchNode::makeRoomForQuadAt(unsigned int index) {
    // Grows until index fits and there is a free slot for one more quad. It stops at the first
    // failed resize.
    while (index >= m_pobTextureAtlas->getCapacity() ||
           m_pobTextureAtlas->getTotalQuads() >= m_pobTextureAtlas->getCapacity()) {
        if (!increaseAtlasCapacity()) return false;
    }
    return true;
}

void CCSpriteBatchNode::appendChild(CCSprite* sprite) {
    // The flag is set even when no quad is added, so the next visit still sorts.
    m_reorderChildDirty = true;
    // An atlas that cannot grow takes no more quads; the sprite keeps rendering itself.
    if (!makeRoomForQuadAt(m_pobDescendants->count())) return;
    sprite->setBatchNode(this);
    sprite->setDirty(true);

    m_pobDescendants->addObject(sprite);
    // Appended last, the sprite's atlas index equals its list position. The copied quad is
    // rewritten when the dirty sprite next updates.
    const unsigned int index = m_pobDescendants->count() - 1;
    sprite->setAtlasIndex(index);
    ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);

    CCObject* child = nullptr;
    // The subtree follows its parent in child-array order whatever the z values; sorting fixes the
    // order later.
    CCARRAY_FOREACH(sprite->getChildren(), child) { appendChild(static_cast<CCSprite*>(child)); }
}

void CCSpriteBatchNode::insertChild(CCSprite* sprite, unsigned int index) {
    const unsigned int descendants = m_pobDescendants->count();
    // Clamping keeps the quads contiguous.
    if (index > descendants) index = descendants;
    if (!makeRoomForQuadAt(index)) return;
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    sprite->setDirty(true);

    ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);
    m_pobDescendants->insertObject(sprite, index);
    const unsigned int count = m_pobDescendants->count();
    // Every sprite after the insert point moves up one, so its index still matches its position.
    for (unsigned int i = index + 1; i < count; ++i) {
        CCSprite* later = spriteAt(m_pobDescendants, i);
        later->setAtlasIndex(later->getAtlasIndex() + 1);
    }

    CCObject* object = nullptr;
    CCARRAY_FOREACH(sprite->getChildren(), object) {
        auto* child = static_cast<CCSprite*>(object);
        // Earlier siblings are already inserted by this loop, so atlasIndexForChild can measure
        // from their subtrees.
        insertChild(child, atlasIndexForChild(child, child->getZOrder()));
    }
}

void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite) {
    // A sprite of another batch node (or none) has no quad here to give back.
    if (!sprite || sprite->getBatchNode() != this) return;
    const unsigned int atlasIndex = sprite->getAtlasIndex();
    // The removal is guarded in case the index lies past the quads in use.
    if (atlasIndex < m_pobTextureAtlas->getTotalQuads()) m_pobTextureAtlas->removeQuadAtIndex(atlasIndex);
    sprite->setBatchNode(nullptr);

    const unsigned int position = m_pobDescendants->indexOfObject(sprite);
    if (position != CC_INVALID_INDEX) {
        m_pobDescendants->removeObjectAtIndex(position);
        const unsigned int count = m_pobDescendants->count();
        // Later sprites move down one, so each child's index read in the recursion below is
        // already current.
        for (unsigned int i = position; i < count; ++i) {
            CCSprite* later = spriteAt(m_pobDescendants, i);
            later->setAtlasIndex(later->getAtlasIndex() - 1);
        }
    }

    CCObject* child = nullptr;
    CCARRAY_FOREACH(sprite->getChildren(), child) { removeSpriteFromAtlas(static_cast<CCSprite*>(child)); }
}

void CCSpriteBatchNode::insertQuadFromSprite(CCSprite* sprite, unsigned int index) {
    // The index is clamped only after room is made, and never beyond the quads in use.
    if (!sprite || !makeRoomForQuadAt(index)) return;
    if (index > m_pobTextureAtlas->getTotalQuads()) index = m_pobTextureAtlas->getTotalQuads();
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);
    // The transformed quad overwrites the copy just inserted.
    sprite->setDirty(true);
    sprite->updateTransform();
}

void CCSpriteBatchNode::updateQuadFromSprite(CCSprite* sprite, unsigned int index) {
    // Overwrites the quad at index through updateTransform instead of inserting one.
    if (!sprite || !makeRoomForQuadAt(index)) return;
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    sprite->setDirty(true);
    sprite->updateTransform();
}

CCSpriteBatchNode* CCSpriteBatchNode::addSpriteWithoutQuad(CCSprite* child, unsigned int z, int tag) {
    if (!child) return this;
    // z serves as the atlas index of a quad already present and as the z-order. A linear scan
    // keeps the list ordered by atlas index, so indices 0, 1 and 3 with z 2 insert at position 2.
    child->setAtlasIndex(z);
    unsigned int position = 0;
    const unsigned int count = m_pobDescendants->count();
    while (position < count && spriteAt(m_pobDescendants, position)->getAtlasIndex() < z) ++position;
    m_pobDescendants->insertObject(child, position);
    // The plain node add: the quad is already in the atlas.
    CCNode::addChild(child, static_cast<int>(z), tag);
    reorderBatch(false);
    return this;
}

// ---- drawing ------------------------------------------------------------------------------------

void CCSpriteBatchNode::visit() {
    // An invisible batch returns early, and none of its sprites are drawn, since they draw only
    // through this node's draw.
    if (!m_visible) return;
    kmGLPushMatrix();
    const bool grid = m_grid && m_grid->isActive();
    if (grid) {
        m_grid->beforeDraw();
        transformAncestors();
    }
    // Sorting before draw makes the atlas match the child order before any quad is drawn.
    sortAllChildren();
    transform();
    draw();
    if (grid) m_grid->afterDraw(this);
    kmGLPopMatrix();
    setOrderOfArrival(0);
}

void CCSpriteBatchNode::draw() {
    if (!m_pobTextureAtlas || m_pobTextureAtlas->getTotalQuads() == 0) return;

    ccGLEnable(static_cast<ccGLServerState>(m_glServerState));
    if (m_shaderProgram) {
        m_shaderProgram->use();
        m_shaderProgram->setUniformsForBuiltins();
    }
    const unsigned int n = m_children ? m_children->count() : 0;
    // Each direct child's updateTransform runs before drawQuads, so quads of sprites marked dirty
    // are rewritten before the draw call.
    for (unsigned int i = 0; i < n; ++i)
        static_cast<CCNode*>(m_children->objectAtIndex(i))->updateTransform();

    // The blend is set right before the single call that draws every quad in the atlas.
    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_pobTextureAtlas->drawQuads();
}

}  // namespace tarra
