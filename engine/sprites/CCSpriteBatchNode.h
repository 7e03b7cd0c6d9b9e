// Draws every sprite below it with one texture atlas and one draw call. The atlas keeps the quads
// of all descendant sprites in drawing order (children of negative z before their parent), and a
// parallel array keeps the sprites themselves. Its visit never visits the children: it sorts,
// lets dirty sprites rewrite their quads and draws all quads at once.
#pragma once

#include "renderer/CCTexture2D.h"
#include "renderer/ccTypes.h"
#include "scene/CCNode.h"

namespace tarra {

class CCArray;
class CCSprite;
class CCTextureAtlas;

// Capacity of a batch node created without one.
constexpr unsigned int kDefaultSpriteBatchCapacity = 29;

class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
public:
    // Null when the image cannot be loaded.
    static CCSpriteBatchNode* create(const char* fileImage);
    static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity);
    // Null for a null texture.
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* texture);
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* texture, unsigned int capacity);

    CCSpriteBatchNode() = default;
    ~CCSpriteBatchNode() override;

    // An empty texture and the default capacity.
    bool init() override;
    // Capacity 0 asks for the default; false for a null texture.
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);

    // Texture and blending (CCTextureProtocol).
    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_blendFunc; }

    CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    void setTextureAtlas(CCTextureAtlas* textureAtlas);
    // Every sprite of the batch, in ascending atlas-index order.
    CCArray* getDescendants() { return m_pobDescendants; }

    using CCNode::addChild;
    // Only sprites can join a batch; other nodes are refused with a log line.
    void addChild(CCNode* child, int zOrder, int tag) override;
    void reorderChild(CCNode* child, int zOrder) override;
    using CCNode::removeChild;
    // A node that is not a child of this batch is ignored.
    void removeChild(CCNode* child, bool cleanup) override;
    void removeChildAtIndex(unsigned int index, bool cleanup);
    using CCNode::removeAllChildrenWithCleanup;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void sortAllChildren() override;

    void visit() override;
    void draw() override;

    // Atlas maintenance used by sprites, labels and tile layers.
    void reorderBatch(bool reorder) { m_reorderChildDirty = reorder; }
    // False when the atlas could not grow.
    bool increaseAtlasCapacity();
    // Appends the sprite and its subtree to the atlas; the next sort puts them in drawing order.
    void appendChild(CCSprite* sprite);
    // Inserts the sprite and its subtree at an atlas index.
    void insertChild(CCSprite* sprite, unsigned int index);
    // Removes the quads of the sprite and its subtree; the sprites render themselves again.
    void removeSpriteFromAtlas(CCSprite* sprite);
    // Renumbers the subtree of parent (this batch node or a sprite) in atlas order, moving no quad.
    unsigned int rebuildIndexInOrder(CCNode* parent, unsigned int index);
    unsigned int highestAtlasIndexInChild(CCSprite* sprite);
    unsigned int lowestAtlasIndexInChild(CCSprite* sprite);
    unsigned int atlasIndexForChild(CCSprite* sprite, int z);

    // Quads placed for sprites that are neither children nor descendants (tile layers, labels).
    void insertQuadFromSprite(CCSprite* sprite, unsigned int index);
    void updateQuadFromSprite(CCSprite* sprite, unsigned int index);
    // A child whose quad already exists at atlas index z; no re-sort follows.
    CCSpriteBatchNode* addSpriteWithoutQuad(CCSprite* child, unsigned int z, int tag);

protected:
    void updateBlendFunc();
    void updateAtlasIndex(CCSprite* sprite, int* currentIndex);
    void swap(int oldIndex, int newIndex);
    // Grows the atlas until index fits and one more quad can be inserted; false when it cannot.
    bool makeRoomForQuadAt(unsigned int index);

    CCTextureAtlas* m_pobTextureAtlas = nullptr;
    ccBlendFunc m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    CCArray* m_pobDescendants = nullptr;
};

}  // namespace tarra
