/*
 * Collects armature children under one node, points their skins at texture atlases this node keeps
 * per texture, and draws them in one pass. addChild and removeChild switch an armature's skins
 * between the batch node's atlases and the armature's own. visit draws the node without visiting
 * its children itself; draw then visits each child and finally draws and empties the atlas of the
 * last armature child.
 */
#include "editor/Armature/CCBatchNode.h"

#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCDecorativeDisplay.h"
#include "editor/Armature/CCDisplayManager.h"
#include "editor/Armature/CCSkin.h"
#include "effects/CCGrid.h"
#include "math/GL/matrix.h"
#include "renderer/CCShaderCache.h"
#include "renderer/ccNodeDrawSetup.h"
#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

namespace {

// Initial quad capacity given to each atlas created on demand.
const unsigned int kAtlasCapacity = 4;

// Points every skin of the armature's bones at the atlas `source` keeps for its texture.
template <typename Source>
void reassignSkinAtlases(CCArmature* armature, Source* source) {
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(armature->getBoneMap(), element) {
        auto* bone = static_cast<CCBone*>(element->getObject());
        CCArray* list = bone->getDisplayManager()->getDecorativeDisplayList();
        // Bones without a display list are skipped, and display entries that are not skins keep
        // their current atlas.
        for (unsigned int i = 0; list != nullptr && i < list->count(); ++i) {
            auto* skin = dynamic_cast<CCSkin*>(
                static_cast<CCDecorativeDisplay*>(list->objectAtIndex(i))->getDisplay());
            if (skin != nullptr)
                skin->setTextureAtlas(source->getTextureAtlasWithTexture(skin->getTexture()));
        }
    }
}

}  // namespace

CCTextureAtlas* textureAtlasForTexture(CCDictionary* atlases, CCTexture2D* texture) {
    // Atlases are keyed by the texture's GL name; a null texture maps to key 0.
    const intptr_t key = texture != nullptr ? static_cast<intptr_t>(texture->getName()) : 0;
    auto* atlas = static_cast<CCTextureAtlas*>(atlases->objectForKey(key));
    if (atlas == nullptr) {
        atlas = CCTextureAtlas::createWithTexture(texture, kAtlasCapacity);
        // A failed creation is not stored, so the next call tries again and the caller may receive
        // null.
        if (atlas != nullptr) atlases->setObject(atlas, key);
    }
    return atlas;
}

CCBatchNode* CCBatchNode::create() { return ccCreateInitialised<CCBatchNode>(); }

CCBatchNode::CCBatchNode() = default;

CCBatchNode::~CCBatchNode() { CC_SAFE_RELEASE(m_textureAtlasDic); }

bool CCBatchNode::init() {
    const bool ok = CCNode::init();
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // Releasing first makes a repeated init replace the dictionary instead of leaking it.
    CC_SAFE_RELEASE(m_textureAtlasDic);
    m_textureAtlasDic = new CCDictionary();
    return ok;
}

// These overloads only forward to CCNode; the batch linking is done in the three-argument
// overload.
void CCBatchNode::addChild(CCNode* child) { CCNode::addChild(child); }

void CCBatchNode::addChild(CCNode* child, int zOrder) { CCNode::addChild(child, zOrder); }

void CCBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    CCNode::addChild(child, zOrder, tag);
    auto* armature = dynamic_cast<CCArmature*>(child);
    if (armature == nullptr) return;
    // The armature is linked to this node before its skins are switched to the shared atlases for
    // their textures.
    armature->setBatchNode(this);
    reassignSkinAtlases(armature, this);
}

void CCBatchNode::removeChild(CCNode* child, bool cleanup) {
    if (auto* armature = dynamic_cast<CCArmature*>(child)) {
        armature->setBatchNode(nullptr);
        // The armature itself becomes the atlas source again, so its skins return to its own
        // atlases before the node is detached.
        reassignSkinAtlases(armature, armature);
    }
    CCNode::removeChild(child, cleanup);
}

CCTextureAtlas* CCBatchNode::getTextureAtlasWithTexture(CCTexture2D* texture) {
    return textureAtlasForTexture(m_textureAtlasDic, texture);
}

// Unlike a normal visit, children are sorted but not visited here, so the node's draw must draw
// them.
void visitDrawingChildrenInDraw(CCNode* node) {
    if (!node->isVisible()) return;
    kmGLPushMatrix();
    CCGridBase* grid = node->getGrid();
    // An active grid wraps the whole batch, so beforeDraw and afterDraw enclose the transform and
    // the draw.
    if (grid != nullptr && grid->isActive()) grid->beforeDraw();
    node->transform();
    node->sortAllChildren();
    node->draw();
    node->setOrderOfArrival(0);
    if (grid != nullptr && grid->isActive()) grid->afterDraw(node);
    kmGLPopMatrix();
}

void CCBatchNode::visit() { visitDrawingChildrenInDraw(this); }

void CCBatchNode::draw() {
    CC_NODE_DRAW_SETUP();
    for (unsigned int i = 0; m_children != nullptr && i < m_children->count(); ++i) {
        auto* node = static_cast<CCNode*>(m_children->objectAtIndex(i));
        node->visit();
        // After the loop m_textureAtlas holds the atlas of the last armature in child order.
        if (auto* armature = dynamic_cast<CCArmature*>(node)) m_textureAtlas = armature->getTextureAtlas();
    }
    if (m_textureAtlas != nullptr) {
        m_textureAtlas->drawQuads();
        // Emptying the atlas after drawing leaves it ready for the next frame's quads.
        m_textureAtlas->removeAllQuads();
    }
}

}  // namespace extension
}  // namespace tarra
