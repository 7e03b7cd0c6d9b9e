/*
 * Declares the bone node, a CCNodeRGBA that owns its tween, tween data, world info, display
 * manager and bone data. It also links to its armature, parent bone, nested child armature and
 * host bone. update on a bone recurses into the child bones added with addChildBone, so a parent's
 * transform is ready before its children read it. nodeToWorldTransform needs setArmature to have
 * supplied an armature.
 */
#pragma once

#include <string>

#include "base/CCAffineTransform.h"
#include "editor/Armature/CCColliderDetector.h"
#include "scene/CCNodeRGBA.h"

namespace tarra {
namespace extension {

class CCArmature;
class CCBaseData;
class CCBoneData;
class CCDisplayData;
class CCDisplayManager;
class CCFrameData;
class CCTween;

// How a bone's display is blended when the armature draws it.
enum CCBlendType { BlendNormal = 0, BlendMultiply = 3, BlendScreen = 5, BlendAdd = 8 };

// GL factors of a blend type; unknown types blend like BlendNormal.
ccBlendFunc blendFuncForBlendType(int blendType);

// One joint of an armature: its setup data, the pose its tween writes, its displays and the
// transform from bone space to armature space.
class CCBone : public CCNodeRGBA {
public:
    static CCBone* create();
    static CCBone* create(const char* name);
    CCBone();
    ~CCBone() override;

    bool init() override;
    virtual bool initWithName(const char* name);

    void update(float dt) override;
    void setZOrder(int zOrder) override;
    CCAffineTransform nodeToWorldTransform() override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;

    void addDisplay(CCDisplayData* displayData, int index);
    void addDisplay(CCNode* display, int index);
    void removeDisplay(int index);
    void changeDisplayByIndex(int index, bool force);
    CCNode* getDisplayRenderNode();
    int getDisplayRenderNodeType();

    void addChildBone(CCBone* child);
    void removeChildBone(CCBone* child, bool recursion);
    void removeFromParent(bool recursion);
    using CCNode::removeFromParent;

    void updateZOrder();
    void updateColor();

    // Setting dirty forces the next update to rebuild this bone's transform and, through the
    // parent check, its child bones' transforms.
    virtual void setTransformDirty(bool dirty) { m_boneTransformDirty = dirty; }
    virtual bool isTransformDirty() { return m_boneTransformDirty; }
    // Returns a copy of the last computed transform, which is identity before the first dirty
    // update.
    virtual CCAffineTransform getNodeToArmatureTransform() { return m_armatureSpaceTransform; }
    virtual CCArray* getColliderBodyList();
    virtual void setColliderFilter(const CCColliderFilter& filter);
    virtual const CCColliderFilter* getColliderFilter();
    virtual CCBoneData* getBoneData() { return m_boneData; }
    virtual void setBoneData(CCBoneData* boneData);
    virtual CCArmature* getArmature() { return m_armature; }
    virtual void setArmature(CCArmature* armature);
    virtual CCArmature* getChildArmature() { return m_childArmature; }
    virtual void setChildArmature(CCArmature* armature);
    virtual CCDisplayManager* getDisplayManager() { return m_displayManager; }
    virtual void setDisplayManager(CCDisplayManager* manager) { m_displayManager = manager; }
    virtual bool getIgnoreMovementBoneData() { return m_ignoreMovementBoneData; }
    virtual void setIgnoreMovementBoneData(bool ignore) { m_ignoreMovementBoneData = ignore; }
    virtual CCBlendType getBlendType() { return m_blendType; }
    virtual void setBlendType(CCBlendType blendType) { m_blendType = blendType; }
    virtual void applyParentTransform(CCBone* parent);
    virtual CCFrameData* getTweenData() { return m_tweenData; }
    virtual const std::string& getName() { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }
    virtual CCBaseData* getWorldInfo() { return m_worldInfo; }

    CCTween* getTween() { return m_tween; }
    CCBone* getParentBone() { return m_parentBone; }
    // A plain pointer with no retain; addChildBone and removeChildBone keep it in step with the
    // parent's child list.
    void setParentBone(CCBone* parent) { m_parentBone = parent; }

private:
    // Retained; it is replaced through setBoneData and released in the destructor.
    CCBoneData* m_boneData = nullptr;
    // Not retained by the bone.
    CCArmature* m_armature = nullptr;
    // Retained through setChildArmature and released in the destructor.
    CCArmature* m_childArmature = nullptr;
    CCDisplayManager* m_displayManager = nullptr;
    bool m_ignoreMovementBoneData = false;
    CCBlendType m_blendType = BlendNormal;
    // Reference-counted, while the tween data, world info and combined pose are plain new/delete
    // allocations.
    CCTween* m_tween = nullptr;
    // The pose the tween writes; update, updateColor and updateZOrder read it.
    CCFrameData* m_tweenData = nullptr;
    std::string m_name;
    CCBone* m_parentBone = nullptr;
    // Starts true, so the first update computes the transform.
    bool m_boneTransformDirty = true;
    CCAffineTransform m_armatureSpaceTransform;
    // Accumulated position, scale and skew in armature space; child bones read it in
    // applyParentTransform.
    CCBaseData* m_worldInfo = nullptr;
    // Tween pose combined with the setup pose, rebuilt on each dirty update so the tween data
    // keeps what the tween wrote.
    CCFrameData* m_combinedPose = nullptr;
    // The parent bone of this bone's armature, set by setArmature and used when the bone has no
    // parent bone.
    CCBone* m_hostBone = nullptr;
    // Copied from the armature data in setArmature; without data it is 0, which selects the
    // pre-0.3 pose rules.
    float m_armatureDataVersion = 0.0f;
};

}  // namespace extension
}  // namespace tarra
