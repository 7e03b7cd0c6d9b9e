// A posable instance of skeleton data: bones with world transforms, slots showing attachments,
// the current skin, a colour, a clock and flip flags.
#pragma once

#include "skeleton/SkeletonData.h"

namespace tarra {
namespace extension {

struct Skeleton;

struct Bone {
    BoneData* data;
    Bone* parent;
    float x, y, rotation, scaleX, scaleY;
    float m00, m01, worldX;
    float m10, m11, worldY;
    float worldRotation, worldScaleX, worldScaleY;
};

// Process-wide: the y axis of the world points down.
void Bone_setYDown(int yDown);
Bone* Bone_create(BoneData* data, Bone* parent);
void Bone_dispose(Bone* self);
void Bone_setToSetupPose(Bone* self);
void Bone_updateWorldTransform(Bone* self, int flipX, int flipY);

struct Slot {
    SlotData* data;
    Skeleton* skeleton;
    Bone* bone;
    float r, g, b, a;
    Attachment* attachment;
    float attachmentTime;  // the skeleton time at which the attachment was set
};

Slot* Slot_create(SlotData* data, Skeleton* skeleton, Bone* bone);
void Slot_dispose(Slot* self);
void Slot_setAttachment(Slot* self, Attachment* attachment);
void Slot_setAttachmentTime(Slot* self, float time);
float Slot_getAttachmentTime(const Slot* self);
void Slot_setToSetupPose(Slot* self);

struct Skeleton {
    SkeletonData* data;
    int boneCount;
    Bone** bones;
    Bone* root;
    int slotCount;
    Slot** slots;
    Slot** drawOrder;
    Skin* skin;
    float r, g, b, a;
    float time;
    int flipX, flipY;
    float x, y;
};

Skeleton* Skeleton_create(SkeletonData* data);
void Skeleton_dispose(Skeleton* self);
void Skeleton_updateWorldTransform(const Skeleton* self);
void Skeleton_setToSetupPose(const Skeleton* self);
void Skeleton_setBonesToSetupPose(const Skeleton* self);
void Skeleton_setSlotsToSetupPose(const Skeleton* self);
Bone* Skeleton_findBone(const Skeleton* self, const char* boneName);
int Skeleton_findBoneIndex(const Skeleton* self, const char* boneName);
Slot* Skeleton_findSlot(const Skeleton* self, const char* slotName);
int Skeleton_findSlotIndex(const Skeleton* self, const char* slotName);
void Skeleton_setSkin(Skeleton* self, Skin* skin);
// False (and no change) when the skeleton data has no skin of that name; a null name clears the skin.
int Skeleton_setSkinByName(Skeleton* self, const char* skinName);
Attachment* Skeleton_getAttachmentForSlotName(const Skeleton* self, const char* slotName,
                                              const char* attachmentName);
Attachment* Skeleton_getAttachmentForSlotIndex(const Skeleton* self, int slotIndex,
                                               const char* attachmentName);
int Skeleton_setAttachment(Skeleton* self, const char* slotName, const char* attachmentName);
void Skeleton_update(Skeleton* self, float deltaTime);

// Moves slots showing an attachment of the old skin to the new skin's attachment of the same name.
void Skin_attachAll(const Skin* self, Skeleton* skeleton, const Skin* oldSkin);

}  // namespace extension
}  // namespace tarra
