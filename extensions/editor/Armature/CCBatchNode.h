#pragma once

#include "base/CCDictionary.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureAtlas.h"
#include "scene/CCNode.h"

namespace tarra {
namespace extension {

// The atlas kept in `atlases` for the texture's GL name, created with room for 4 quads when missing.
CCTextureAtlas* textureAtlasForTexture(CCDictionary* atlases, CCTexture2D* texture);

// Visit of a node whose draw draws its children: sorted, drawn once, no per-child visit.
void visitDrawingChildrenInDraw(CCNode* node);

// Draws several armatures through shared texture atlases, so that their skins need few draw calls.
class CCBatchNode : public CCNode {
public:
    static CCBatchNode* create();
    CCBatchNode();
    ~CCBatchNode() override;

    bool init() override;
    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void removeChild(CCNode* child, bool cleanup) override;
    using CCNode::removeChild;
    void visit() override;
    void draw() override;

    virtual CCTextureAtlas* getTextureAtlasWithTexture(CCTexture2D* texture);

private:
    CCTextureAtlas* m_textureAtlas = nullptr;
    CCDictionary* m_textureAtlasDic = nullptr;
};

}  // namespace extension
}  // namespace tarra
