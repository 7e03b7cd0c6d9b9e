// Shared, immutable description of a JSON skeleton: bones and slots of the setup pose, skins of
// attachments, animations, and the attachment loaders that make region attachments.
#pragma once

namespace tarra {
namespace extension {

struct Atlas;
struct Animation;
struct Bone;
struct Slot;

// Setup pose of one bone. The reader has already multiplied position and length by its scale.
struct BoneData {
    const char* name;
    // When reading, the parent is looked up only among bones already read, so a parent comes
    // before its children in SkeletonData::bones.
    BoneData* parent;
    float length;
    float x, y;
    // In degrees.
    float rotation;
    float scaleX, scaleY;
};

BoneData* BoneData_create(const char* name, BoneData* parent);
void BoneData_dispose(BoneData* self);

struct SlotData {
    const char* name;
    BoneData* boneData;
    // An owned copy; null means the slot starts empty.
    const char* attachmentName;
    float r, g, b, a;
};

SlotData* SlotData_create(const char* name, BoneData* boneData);
void SlotData_setAttachmentName(SlotData* self, const char* attachmentName);
void SlotData_dispose(SlotData* self);

// The reader accepts ATTACHMENT_REGION_SEQUENCE, but the atlas loader rejects it.
enum AttachmentType { ATTACHMENT_REGION, ATTACHMENT_REGION_SEQUENCE };

struct Attachment {
    const char* name;
    int type;
    // Subtype cleanup that Attachment_dispose runs before freeing the record; it may be null.
    void (*dispose)(Attachment* self);
};

void Attachment_init(Attachment* self, const char* name, int type, void (*dispose)(Attachment* self));
void Attachment_deinit(Attachment* self);
void Attachment_dispose(Attachment* self);

struct RegionAttachment {
    // The first member, so a region attachment's Attachment pointer can be cast back to
    // RegionAttachment.
    Attachment super;
    float x, y, scaleX, scaleY, rotation, width, height;
    // The atlas loader sets this to the atlas region the texture comes from.
    void* rendererObject;
    int regionOffsetX, regionOffsetY;
    int regionWidth, regionHeight;
    int regionOriginalWidth, regionOriginalHeight;
    // Corners 1..4 (bottom-left, top-left, top-right, bottom-right) as x, y pairs.
    float offset[8];
    // Texture coordinates in the same corner order as offset, set by RegionAttachment_setUVs.
    float uvs[8];
};

RegionAttachment* RegionAttachment_create(const char* name);
void RegionAttachment_setUVs(RegionAttachment* self, float u, float v, float u2, float v2, int rotate);
void RegionAttachment_updateOffset(RegionAttachment* self);
void RegionAttachment_computeWorldVertices(RegionAttachment* self, float x, float y, const Bone* bone,
                                           float* vertices);

struct SkinEntry {
    // -1 when the skin named a slot the skeleton data lacks; a skeleton never finds such entries.
    int slotIndex;
    // The key the attachment is stored and looked up under, which may differ from the attachment's
    // own name.
    const char* name;
    Attachment* attachment;
    SkinEntry* next;
};

struct Skin {
    const char* name;
    SkinEntry* entries;  // newest first
};

Skin* Skin_create(const char* name);
void Skin_dispose(Skin* self);
// The skin owns the attachment from here on.
void Skin_addAttachment(Skin* self, int slotIndex, const char* name, Attachment* attachment);
Attachment* Skin_getAttachment(const Skin* self, int slotIndex, const char* name);
const char* Skin_getAttachmentName(const Skin* self, int slotIndex, int attachmentIndex);

struct SkeletonData {
    int boneCount;
    BoneData** bones;
    int slotCount;
    SlotData** slots;
    int skinCount;
    Skin** skins;
    // Points at the skin named "default" inside skins rather than at a separately owned skin; null
    // when there is none.
    Skin* defaultSkin;
    int animationCount;
    Animation** animations;
};

SkeletonData* SkeletonData_create();
void SkeletonData_dispose(SkeletonData* self);
BoneData* SkeletonData_findBone(const SkeletonData* self, const char* boneName);
int SkeletonData_findBoneIndex(const SkeletonData* self, const char* boneName);
SlotData* SkeletonData_findSlot(const SkeletonData* self, const char* slotName);
int SkeletonData_findSlotIndex(const SkeletonData* self, const char* slotName);
Skin* SkeletonData_findSkin(const SkeletonData* self, const char* skinName);
Animation* SkeletonData_findAnimation(const SkeletonData* self, const char* animationName);

struct AttachmentLoader {
    // Owned copies describing the last failure; the reader joins them as error1 followed by
    // error2.
    const char* error1;
    const char* error2;
    void (*dispose)(AttachmentLoader* self);
    Attachment* (*newAttachment)(AttachmentLoader* self, Skin* skin, int type, const char* name);
};

void AttachmentLoader_init(AttachmentLoader* self, void (*dispose)(AttachmentLoader* self),
                           Attachment* (*newAttachment)(AttachmentLoader* self, Skin* skin, int type,
                                                        const char* name));
void AttachmentLoader_deinit(AttachmentLoader* self);
void AttachmentLoader_dispose(AttachmentLoader* self);
Attachment* AttachmentLoader_newAttachment(AttachmentLoader* self, Skin* skin, int type, const char* name);
void AttachmentLoader_setError(AttachmentLoader* self, const char* error1, const char* error2);
void AttachmentLoader_setUnknownTypeError(AttachmentLoader* self, int type);

struct AtlasAttachmentLoader {
    AttachmentLoader super;
    Atlas* atlas;  // not owned
};

AtlasAttachmentLoader* AtlasAttachmentLoader_create(Atlas* atlas);

}  // namespace extension
}  // namespace tarra
