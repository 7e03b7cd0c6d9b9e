/*
 * Declares the armature scene node, which keeps its bones in a name dictionary that
 * CCArmatureAnimation walks, one animation object, texture atlases, an optional Chipmunk body and
 * that body's shape list. Only the inline accessors are defined here. Their setters for the
 * animation, batch node and texture atlas store the raw pointer and do no retain or release.
 */
#pragma once

#include <chipmunk/chipmunk.h>

#include <string>
#include <vector>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "editor/Armature/CCBone.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureAtlas.h"
#include "scene/CCNodeRGBA.h"

namespace tarra {
namespace extension {

// Declared only, since this header uses these types through pointers alone.
class CCArmatureAnimation;
class CCArmatureData;
class CCBatchNode;

// The scene node of one skeletal armature: builds its bones from the registered data, plays its
// movements and draws the bones' displays in z order, batching skins per texture.
class CCArmature : public CCNodeRGBA, public CCBlendProtocol {
public:
    static CCArmature* create();
    static CCArmature* create(const char* name);
    static CCArmature* create(const char* name, CCBone* parentBone);
    CCArmature();
    ~CCArmature() override;

    bool init() override;
    virtual bool initWithName(const char* name);
    virtual bool initWithParentBone(const char* name, CCBone* parentBone);

    void update(float dt) override;
    void draw() override;
    void visit() override;
    CCAffineTransform nodeToParentTransform() override;

    CCBone* createBone(const char* boneName);
    virtual void addBone(CCBone* bone, const char* parentName);
    virtual CCBone* getBone(const char* name) const;
    virtual void changeBoneParent(CCBone* bone, const char* parentName);
    virtual void removeBone(CCBone* bone, bool recursion);
    // This is the dictionary the animation iterates in play, setSpeedScale and
    // setAnimationInternal. Every value there is cast to CCBone, so only bones may be stored in
    // it.
    CCDictionary* getBoneMap() { return m_boneDic; }
    CCBone* getBoneAtPoint(float x, float y);

    virtual CCRect boundingBox();
    virtual void updateOffsetPoint();
    const CCPoint& getBoxOffset() const { return m_offsetPoint; }

    void setBlendFunc(ccBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_blendFunc; }

    // Plain pointer assignment: the armature neither retains the new animation nor releases the
    // old one here.
    virtual void setAnimation(CCArmatureAnimation* animation) { m_animation = animation; }
    virtual CCArmatureAnimation* getAnimation() { return m_animation; }
    virtual CCTextureAtlas* getTextureAtlasWithTexture(CCTexture2D* texture);

    virtual void setColliderFilter(const CCColliderFilter& filter);
    // The shapes attached to the body, or null without a body.
    virtual const std::vector<cpShape*>* getShapeList();

    virtual CCArmatureData* getArmatureData() { return m_armatureData; }
    virtual void setArmatureData(CCArmatureData* data);
    virtual CCBatchNode* getBatchNode() { return m_batchNode; }
    // Like setAnimation, this setter and setTextureAtlas only store the pointer, with no retain or
    // release.
    virtual void setBatchNode(CCBatchNode* batchNode) { m_batchNode = batchNode; }
    virtual const std::string& getName() { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }
    virtual CCTextureAtlas* getTextureAtlas() { return m_textureAtlas; }
    virtual void setTextureAtlas(CCTextureAtlas* atlas) { m_textureAtlas = atlas; }
    virtual CCBone* getParentBone() { return m_parentBone; }
    virtual void setParentBone(CCBone* parentBone);
    virtual float getVersion() { return m_version; }
    virtual void setVersion(float version) { m_version = version; }
    virtual bool getArmatureTransformDirty() { return m_armatureTransformDirty; }
    virtual cpBody* getBody() { return m_body; }
    virtual void setBody(cpBody* body);

private:
    // Draws the atlas being filled and empties it.
    void flushAtlas();
    void restoreDrawState();

    CCArmatureData* m_armatureData = nullptr;
    CCBatchNode* m_batchNode = nullptr;
    // setName copies into this string, and getName returns a reference to it that stays valid
    // while the armature lives.
    std::string m_name;
    CCTextureAtlas* m_textureAtlas = nullptr;
    CCBone* m_parentBone = nullptr;
    float m_version = 0.0f;
    bool m_armatureTransformDirty = true;
    CCDictionary* m_boneDic = nullptr;
    CCArray* m_topBoneList = nullptr;
    // Defaults to premultiplied-alpha blending: the source is taken as is, and the destination is
    // scaled by one minus source alpha.
    ccBlendFunc m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    CCPoint m_offsetPoint;
    CCArmatureAnimation* m_animation = nullptr;
    CCDictionary* m_textureAtlasDic = nullptr;
    cpBody* m_body = nullptr;
    // Shapes of the body, gathered on request (Chipmunk keeps no list of its own).
    std::vector<cpShape*> m_shapeList;
    unsigned int m_boneCreationDepth = 0;
};

}  // namespace extension
}  // namespace tarra
