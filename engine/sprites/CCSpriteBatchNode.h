// Draws every sprite below it with one texture atlas and one draw call. This declares the part
// sprites rely on: the atlas, the descendants in atlas order, appending and removing a sprite's
// subtree, and the reorder request.
#pragma once

#include "scene/CCNode.h"

namespace tarra {

class CCArray;
class CCSprite;
class CCTexture2D;
class CCTextureAtlas;

// Capacity of a batch node created without one.
constexpr unsigned int kDefaultSpriteBatchCapacity = 29;

class CCSpriteBatchNode : public CCNode {
public:
    CCSpriteBatchNode() = default;
    ~CCSpriteBatchNode() override;

    // Capacity 0 asks for the default.
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    using CCNode::addChild;
    // Only sprites can join a batch; other nodes are refused with a log line.
    void addChild(CCNode* child, int zOrder, int tag) override;

    CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    // Every sprite of the batch, in ascending atlas-index order.
    CCArray* getDescendants() { return m_pobDescendants; }

    void reorderBatch(bool reorder) { m_reorderChildDirty = reorder; }
    void increaseAtlasCapacity();
    // Appends the sprite and its subtree to the atlas; the next sort puts them in drawing order.
    void appendChild(CCSprite* sprite);
    // Removes the quads of the sprite and its subtree; the sprites render themselves again.
    void removeSpriteFromAtlas(CCSprite* sprite);

protected:
    CCTextureAtlas* m_pobTextureAtlas = nullptr;
    CCArray* m_pobDescendants = nullptr;
};

}  // namespace tarra
