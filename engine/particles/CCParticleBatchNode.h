// Draws any number of particle systems sharing one texture and one blend function with a single
// draw call. The systems are its children, kept sorted by z-order; each owns a consecutive block of
// quads in the batch atlas, in child order, and its step writes straight into that block.
#pragma once

#include "renderer/CCTexture2D.h"
#include "renderer/ccTypes.h"
#include "scene/CCNode.h"

namespace tarra {

class CCParticleSystem;
class CCTextureAtlas;

class CCParticleBatchNode : public CCNode, public CCTextureProtocol {
public:
    // Null (logged) for a missing texture or image.
    static CCParticleBatchNode* createWithTexture(CCTexture2D* texture, unsigned int capacity);
    static CCParticleBatchNode* create(const char* imageFile, unsigned int capacity);

    CCParticleBatchNode() = default;
    ~CCParticleBatchNode() override;

    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithFile(const char* imageFile, unsigned int capacity);

    using CCNode::addChild;
    // Only particle systems join; they must use the batch node's texture and blend function.
    void addChild(CCNode* child, int zOrder, int tag) override;
    void removeChild(CCNode* child, bool cleanup) override;
    using CCNode::removeChild;
    void removeChildAtIndex(unsigned int index, bool doCleanup);
    void removeAllChildrenWithCleanup(bool doCleanup) override;
    void reorderChild(CCNode* child, int zOrder) override;

    // Collapses the quad at that atlas index so that it covers no pixels.
    void disableParticleQuad(unsigned int particleIndex);

    void visit() override;
    void draw() override;

    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    virtual CCTextureAtlas* getTextureAtlas() { return m_pTextureAtlas; }
    // Not retained.
    virtual void setTextureAtlas(CCTextureAtlas* atlas) { m_pTextureAtlas = atlas; }

private:
    // Inserts the child in z-order (after children of the same z-order); its array index.
    unsigned int attachChildInZOrder(CCParticleSystem* child, int z, int tag);
    unsigned int childIndexForZOrder(int z);
    // Opens the child's block of quads at atlasIndex.
    void reserveChildQuads(CCParticleSystem* child, unsigned int atlasIndex);
    // False (logged) when the atlas cannot grow.
    bool growAtlasCapacity(unsigned int quantity);
    void renumberAtlasIndexes();
    void findReorderIndexes(CCParticleSystem* child, int z, unsigned int* oldIndex, unsigned int* newIndex);

    CCTextureAtlas* m_pTextureAtlas = nullptr;
    ccBlendFunc m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
};

}  // namespace tarra
