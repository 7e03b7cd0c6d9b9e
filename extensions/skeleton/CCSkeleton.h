// Scene node showing a JSON skeleton: owns a runtime skeleton, advances its clock each frame and
// draws every slot's region attachment through the atlas pages' texture atlases.
#pragma once

#include "base/CCGeometry.h"
#include "renderer/CCTexture2D.h"
#include "renderer/ccTypes.h"
#include "scene/CCNodeRGBA.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

namespace tarra {

class CCTextureAtlas;

namespace extension {

// Fills a quad (z left as it is) from a region attachment of the slot: corners, texture
// coordinates and the skeleton colour times the slot colour.
void RegionAttachment_updateQuad(RegionAttachment* self, const Slot* slot, ccV3F_C4B_T2F_Quad* quad,
                                 bool premultipliedAlpha);

class CCSkeleton : public CCNodeRGBA, public CCBlendProtocol {
public:
    // Null when the data is null.
    static CCSkeleton* createWithData(SkeletonData* skeletonData, bool ownsSkeletonData = false);
    // Null (with a log line) when the skeleton file cannot be read; the atlas stays the caller's.
    static CCSkeleton* createWithFile(const char* skeletonDataFile, Atlas* atlas, float scale = 1);
    // Null (with a log line) when the atlas or skeleton file cannot be read.
    static CCSkeleton* createWithFile(const char* skeletonDataFile, const char* atlasFile, float scale = 1);

    ~CCSkeleton() override;

    void update(float deltaTime) override;
    void draw() override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;
    // The world corners of every region attachment, scaled by the node's scale, offset by its position.
    virtual CCRect boundingBox();
    ccBlendFunc getBlendFunc() override;
    void setBlendFunc(ccBlendFunc blendFunc) override;

    CCTextureAtlas* getTextureAtlas(RegionAttachment* regionAttachment);

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    Bone* findBone(const char* boneName) const;
    Slot* findSlot(const char* slotName) const;
    // False when the skeleton data has no skin of that name; null clears the skin.
    bool setSkin(const char* skinName);
    Attachment* getAttachment(const char* slotName, const char* attachmentName) const;
    bool setAttachment(const char* slotName, const char* attachmentName);

    Skeleton* skeleton = nullptr;
    Bone* rootBone = nullptr;
    float timeScale = 1;
    bool debugSlots = false;
    bool debugBones = false;

protected:
    CCSkeleton() = default;
    void initialize();
    void setSkeletonData(SkeletonData* skeletonData, bool ownsSkeletonData);
    // Reads the skeleton file with the atlas into this node; false when it cannot be read.
    bool initWithFile(const char* skeletonDataFile, Atlas* atlas, float scale);
    bool initWithFile(const char* skeletonDataFile, const char* atlasFile, float scale);

    // A node of type Node read by Node::initWithFile, autoreleased; null when it cannot be read.
    template <typename Node, typename AtlasSource>
    static Node* createFromFile(const char* skeletonDataFile, AtlasSource atlas, float scale) {
        Node* node = new Node();
        if (!node->initWithFile(skeletonDataFile, atlas, scale)) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }

    bool m_premultipliedAlpha = true;
    ccBlendFunc m_blendFunc = {1, 771};  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    bool m_ownsSkeletonData = false;
    Atlas* m_atlas = nullptr;

private:
    CCSkeleton(const CCSkeleton&) = delete;
    CCSkeleton& operator=(const CCSkeleton&) = delete;
    void drawDebug(ccV3F_C4B_T2F_Quad* quad);
};

}  // namespace extension
}  // namespace tarra
