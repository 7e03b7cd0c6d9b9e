#include "sprites/CCSpriteBatchNode.h"

#include "base/CCArray.h"
#include "platform/CCCommon.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTextureAtlas.h"
#include "sprites/CCSprite.h"

namespace tarra {

CCSpriteBatchNode::~CCSpriteBatchNode() {
    CC_SAFE_RELEASE(m_pobTextureAtlas);
    CC_SAFE_RELEASE(m_pobDescendants);
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    if (!texture) {
        CCLog("CCSpriteBatchNode::initWithTexture: null texture");
        return false;
    }
    if (capacity == 0) capacity = kDefaultSpriteBatchCapacity;
    CC_SAFE_RELEASE(m_pobTextureAtlas);
    m_pobTextureAtlas = new CCTextureAtlas();
    if (!m_pobTextureAtlas->initWithTexture(texture, capacity)) return false;

    CC_SAFE_RELEASE(m_children);
    m_children = new CCArray(capacity);
    CC_SAFE_RELEASE(m_pobDescendants);
    m_pobDescendants = new CCArray(capacity);

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite) {
        CCLog("CCSpriteBatchNode::addChild: only sprites can join a batch; ignored");
        return;
    }
    if (sprite->getParent()) {
        CCNode::addChild(child, zOrder, tag);  // refused there, with its log line
        return;
    }
    CCNode::addChild(child, zOrder, tag);
    appendChild(sprite);
}

void CCSpriteBatchNode::increaseAtlasCapacity() {
    const unsigned int quantity = (m_pobTextureAtlas->getCapacity() + 1) * 4 / 3;
    if (!m_pobTextureAtlas->resizeCapacity(quantity)) {
        CCLog("CCSpriteBatchNode: cannot grow the atlas to %u quads", quantity);
    }
}

void CCSpriteBatchNode::appendChild(CCSprite* sprite) {
    m_reorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);

    if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity()) increaseAtlasCapacity();
    // An atlas that could not grow takes no more quads.
    if (m_pobTextureAtlas->getTotalQuads() >= m_pobTextureAtlas->getCapacity()) {
        sprite->setBatchNode(nullptr);
        return;
    }

    m_pobDescendants->addObject(sprite);
    const unsigned int index = m_pobDescendants->count() - 1;
    sprite->setAtlasIndex(index);
    ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);

    CCObject* child = nullptr;
    CCARRAY_FOREACH(sprite->getChildren(), child) { appendChild(static_cast<CCSprite*>(child)); }
}

void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite) {
    const unsigned int atlasIndex = sprite->getAtlasIndex();
    if (atlasIndex < m_pobTextureAtlas->getTotalQuads()) m_pobTextureAtlas->removeQuadAtIndex(atlasIndex);
    sprite->setBatchNode(nullptr);

    const unsigned int position = m_pobDescendants->indexOfObject(sprite);
    if (position != CC_INVALID_INDEX) {
        m_pobDescendants->removeObjectAtIndex(position);
        const unsigned int count = m_pobDescendants->count();
        for (unsigned int i = position; i < count; ++i) {
            auto* later = static_cast<CCSprite*>(m_pobDescendants->objectAtIndex(i));
            later->setAtlasIndex(later->getAtlasIndex() - 1);
        }
    }

    CCObject* child = nullptr;
    CCARRAY_FOREACH(sprite->getChildren(), child) { removeSpriteFromAtlas(static_cast<CCSprite*>(child)); }
}

}  // namespace tarra
