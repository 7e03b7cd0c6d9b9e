/*
 * Builds, frees and looks up by name the shared skeleton records. Bone, slot and skin records each
 * own a copy of their name; a SkeletonData owns its bones, slots, skins and animations, and a Skin
 * owns its attachments through a singly linked entry list. Region attachments compute their four
 * corner offsets and texture coordinates once, then map them through a bone's matrix each time
 * world vertices are needed. Attachment loaders create attachments through a function pointer and
 * report failures in two owned error strings, which are cleared at the start of each creation.
 */
#include "skeleton/SkeletonData.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "skeleton/Animation.h"
#include "skeleton/Atlas.h"
#include "skeleton/RuntimeHooks.h"
#include "skeleton/Skeleton.h"

namespace tarra {
namespace extension {

namespace {
// Null names never match.
bool sameName(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// Linear search in which the first element with the name wins, so any later duplicates cannot be
// reached by name. Works for any T that has a name member.
template <typename T>
int findIndex(T* const* items, int count, const char* name) {
    for (int i = 0; i < count; ++i) {
        if (sameName(items[i]->name, name)) return i;
    }
    return -1;
}

template <typename T>
T* findByName(T* const* items, int count, const char* name) {
    const int index = findIndex(items, count, name);
    return index < 0 ? nullptr : items[index];
}
}  // namespace

// Scales default to 1; all other fields come zeroed from Memory_newRecord.
BoneData* BoneData_create(const char* name, BoneData* parent) {
    BoneData* self = Memory_newRecord<BoneData>();
    if (!self) return nullptr;
    self->name = Memory_strdup(name);
    self->parent = parent;
    self->scaleX = 1;
    self->scaleY = 1;
    return self;
}

void BoneData_dispose(BoneData* self) {
    if (!self) return;
    Memory_free(const_cast<char*>(self->name));
    Memory_free(self);
}

// The setup colour is opaque white until the reader overrides it.
SlotData* SlotData_create(const char* name, BoneData* boneData) {
    SlotData* self = Memory_newRecord<SlotData>();
    if (!self) return nullptr;
    self->name = Memory_strdup(name);
    self->boneData = boneData;
    self->r = self->g = self->b = self->a = 1;
    return self;
}

// Frees any previous name first; a null name leaves the slot with no setup attachment.
void SlotData_setAttachmentName(SlotData* self, const char* attachmentName) {
    Memory_free(const_cast<char*>(self->attachmentName));
    self->attachmentName = Memory_strdup(attachmentName);
}

void SlotData_dispose(SlotData* self) {
    if (!self) return;
    Memory_free(const_cast<char*>(self->name));
    Memory_free(const_cast<char*>(self->attachmentName));
    Memory_free(self);
}

void Attachment_init(Attachment* self, const char* name, int type, void (*dispose)(Attachment* self)) {
    self->name = Memory_strdup(name);
    self->type = type;
    self->dispose = dispose;
}

// Used as the region attachment's dispose hook, so it frees only the name; Attachment_dispose
// frees the record itself.
void Attachment_deinit(Attachment* self) {
    Memory_free(const_cast<char*>(self->name));
    self->name = nullptr;
}

// Freeing through the Attachment pointer frees the whole record, because each subtype shown has
// Attachment as its first member.
void Attachment_dispose(Attachment* self) {
    if (!self) return;
    if (self->dispose) self->dispose(self);
    Memory_free(self);
}

RegionAttachment* RegionAttachment_create(const char* name) {
    RegionAttachment* self = Memory_newRecord<RegionAttachment>();
    if (!self) return nullptr;
    self->scaleX = 1;
    self->scaleY = 1;
    Attachment_init(&self->super, name, ATTACHMENT_REGION, Attachment_deinit);
    return self;
}

// The corner order matches offset: bottom-left, top-left, top-right, bottom-right. Unrotated,
// bottom-left is (u, v2) and top-right is (u2, v). Rotated, each corner takes the unrotated
// coordinates of the corner before it in that cycle, so bottom-left takes bottom-right's (u2, v2),
// turning the texture a quarter turn.
void RegionAttachment_setUVs(RegionAttachment* self, float u, float v, float u2, float v2, int rotate) {
    float* uvs = self->uvs;
    if (rotate) {
        uvs[0] = u2, uvs[1] = v2;
        uvs[2] = u, uvs[3] = v2;
        uvs[4] = u, uvs[5] = v;
        uvs[6] = u2, uvs[7] = v;
    } else {
        uvs[0] = u, uvs[1] = v2;
        uvs[2] = u, uvs[3] = v;
        uvs[4] = u2, uvs[5] = v;
        uvs[6] = u2, uvs[7] = v2;
    }
}

// Must run after x, y, scale, rotation, width, height and the region fields are set, and again
// whenever any of them changes. regionScale maps the packed region's atlas pixels onto the
// attachment's size.
void RegionAttachment_updateOffset(RegionAttachment* self) {
    // An original size of 0 (a malformed "orig" line) falls back to the region's own size, and a
    // region without size scales by 1, so no corner ever becomes NaN or infinite.
    const int originalWidth = self->regionOriginalWidth ? self->regionOriginalWidth : self->regionWidth;
    const int originalHeight = self->regionOriginalHeight ? self->regionOriginalHeight : self->regionHeight;
    const float regionScaleX =
        (originalWidth ? self->width / static_cast<float>(originalWidth) : 1.0f) * self->scaleX;
    const float regionScaleY =
        (originalHeight ? self->height / static_cast<float>(originalHeight) : 1.0f) * self->scaleY;
    // Example: width 100, height 50, scale 1, original size 100x50, and an 80x40 region at offset
    // (10, 5). regionScaleX is 1, localX = -50 + 10 = -40 and localX2 = 40; localY = -20 and
    // localY2 = 20.
    const float localX =
        -self->width / 2 * self->scaleX + static_cast<float>(self->regionOffsetX) * regionScaleX;
    const float localY =
        -self->height / 2 * self->scaleY + static_cast<float>(self->regionOffsetY) * regionScaleY;
    const float localX2 = localX + static_cast<float>(self->regionWidth) * regionScaleX;
    const float localY2 = localY + static_cast<float>(self->regionHeight) * regionScaleY;
    // Rotation is in degrees and is applied after centring; x and y then translate the corners.
    const float radians = static_cast<float>(static_cast<double>(self->rotation) * M_PI / 180.0);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    float* o = self->offset;
    o[0] = localX * c - localY * s + self->x;
    o[1] = localY * c + localX * s + self->y;
    o[2] = localX * c - localY2 * s + self->x;
    o[3] = localY2 * c + localX * s + self->y;
    o[4] = localX2 * c - localY2 * s + self->x;
    o[5] = localY2 * c + localX2 * s + self->y;
    o[6] = localX2 * c - localY * s + self->x;
    o[7] = localY * c + localX2 * s + self->y;
}

// vertices must hold 8 floats. Uses offset as last computed by RegionAttachment_updateOffset, plus
// the bone's current matrix and world position; x and y shift the result.
void RegionAttachment_computeWorldVertices(RegionAttachment* self, float x, float y, const Bone* bone,
                                           float* vertices) {
    const float* o = self->offset;
    x += bone->worldX;
    y += bone->worldY;
    for (int i = 0; i < 8; i += 2) {
        vertices[i] = o[i] * bone->m00 + o[i + 1] * bone->m01 + x;
        vertices[i + 1] = o[i] * bone->m10 + o[i + 1] * bone->m11 + y;
    }
}

Skin* Skin_create(const char* name) {
    Skin* self = Memory_newRecord<Skin>();
    if (!self) return nullptr;
    self->name = Memory_strdup(name);
    return self;
}

// Disposes each entry's attachment because the skin owns them; next is read first because the
// entry is then freed.
void Skin_dispose(Skin* self) {
    if (!self) return;
    for (SkinEntry* entry = self->entries; entry;) {
        SkinEntry* next = entry->next;
        Attachment_dispose(entry->attachment);
        Memory_free(const_cast<char*>(entry->name));
        Memory_free(entry);
        entry = next;
    }
    Memory_free(const_cast<char*>(self->name));
    Memory_free(self);
}

// On allocation failure the attachment is disposed, so ownership passes in every case. New entries
// go to the front, so with a duplicate slot and name Skin_getAttachment finds the newest.
void Skin_addAttachment(Skin* self, int slotIndex, const char* name, Attachment* attachment) {
    SkinEntry* entry = Memory_newRecord<SkinEntry>();
    if (!entry) {
        Attachment_dispose(attachment);
        return;
    }
    entry->slotIndex = slotIndex;
    entry->name = Memory_strdup(name);
    entry->attachment = attachment;
    entry->next = self->entries;
    self->entries = entry;
}

Attachment* Skin_getAttachment(const Skin* self, int slotIndex, const char* name) {
    if (!self) return nullptr;
    for (const SkinEntry* entry = self->entries; entry; entry = entry->next) {
        if (entry->slotIndex == slotIndex && sameName(entry->name, name)) return entry->attachment;
    }
    return nullptr;
}

// Counts only the entries of that slot, newest first, so attachmentIndex 0 is the last one added
// for the slot. Gives null past the end or for a null skin.
const char* Skin_getAttachmentName(const Skin* self, int slotIndex, int attachmentIndex) {
    if (!self) return nullptr;
    int i = 0;
    for (const SkinEntry* entry = self->entries; entry; entry = entry->next) {
        if (entry->slotIndex != slotIndex) continue;
        if (i++ == attachmentIndex) return entry->name;
    }
    return nullptr;
}

SkeletonData* SkeletonData_create() { return Memory_newRecord<SkeletonData>(); }

// Frees only the first boneCount, slotCount, skinCount and animationCount entries, so each count
// must match the filled entries, as the reader keeps them. defaultSkin is not freed on its own,
// because the reader also stores it in skins.
void SkeletonData_dispose(SkeletonData* self) {
    if (!self) return;
    for (int i = 0; i < self->boneCount; ++i) BoneData_dispose(self->bones[i]);
    Memory_free(self->bones);
    for (int i = 0; i < self->slotCount; ++i) SlotData_dispose(self->slots[i]);
    Memory_free(self->slots);
    for (int i = 0; i < self->skinCount; ++i) Skin_dispose(self->skins[i]);
    Memory_free(self->skins);
    for (int i = 0; i < self->animationCount; ++i) Animation_dispose(self->animations[i]);
    Memory_free(self->animations);
    Memory_free(self);
}

BoneData* SkeletonData_findBone(const SkeletonData* self, const char* boneName) {
    return findByName(self->bones, self->boneCount, boneName);
}

int SkeletonData_findBoneIndex(const SkeletonData* self, const char* boneName) {
    return findIndex(self->bones, self->boneCount, boneName);
}

SlotData* SkeletonData_findSlot(const SkeletonData* self, const char* slotName) {
    return findByName(self->slots, self->slotCount, slotName);
}

int SkeletonData_findSlotIndex(const SkeletonData* self, const char* slotName) {
    return findIndex(self->slots, self->slotCount, slotName);
}

Skin* SkeletonData_findSkin(const SkeletonData* self, const char* skinName) {
    return findByName(self->skins, self->skinCount, skinName);
}

Animation* SkeletonData_findAnimation(const SkeletonData* self, const char* animationName) {
    return findByName(self->animations, self->animationCount, animationName);
}

void AttachmentLoader_init(AttachmentLoader* self, void (*dispose)(AttachmentLoader* self),
                           Attachment* (*newAttachment)(AttachmentLoader* self, Skin* skin, int type,
                                                        const char* name)) {
    self->dispose = dispose;
    self->newAttachment = newAttachment;
}

// Clears both error strings. Serves as the atlas loader's dispose hook and as the reset before
// each creation.
void AttachmentLoader_deinit(AttachmentLoader* self) {
    Memory_free(const_cast<char*>(self->error1));
    Memory_free(const_cast<char*>(self->error2));
    self->error1 = self->error2 = nullptr;
}

void AttachmentLoader_dispose(AttachmentLoader* self) {
    if (!self) return;
    if (self->dispose) self->dispose(self);
    Memory_free(self);
}

// Old errors are cleared first, so after the call error1 is set only when this creation failed and
// gave a reason.
Attachment* AttachmentLoader_newAttachment(AttachmentLoader* self, Skin* skin, int type, const char* name) {
    AttachmentLoader_deinit(self);
    return self->newAttachment(self, skin, type, name);
}

void AttachmentLoader_setError(AttachmentLoader* self, const char* error1, const char* error2) {
    AttachmentLoader_deinit(self);
    self->error1 = Memory_strdup(error1);
    self->error2 = Memory_strdup(error2);
}

// 16 bytes hold any int in decimal, with its sign and terminator.
void AttachmentLoader_setUnknownTypeError(AttachmentLoader* self, int type) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", type);
    AttachmentLoader_setError(self, "Unknown attachment type: ", buffer);
}

namespace {
// The cast holds because AttachmentLoader is the first member of AtlasAttachmentLoader. Only plain
// regions are made; ATTACHMENT_REGION_SEQUENCE gets the unknown-type error.
Attachment* AtlasAttachmentLoader_newAttachment(AttachmentLoader* loader, Skin* /*skin*/, int type,
                                                const char* name) {
    AtlasAttachmentLoader* self = reinterpret_cast<AtlasAttachmentLoader*>(loader);
    if (type != ATTACHMENT_REGION) {
        AttachmentLoader_setUnknownTypeError(loader, type);
        return nullptr;
    }
    AtlasRegion* region = Atlas_findRegion(self->atlas, name);
    if (!region) {
        AttachmentLoader_setError(loader, "Region not found: ", name);
        return nullptr;
    }
    RegionAttachment* attachment = RegionAttachment_create(name);
    // An allocation failure returns null with no error set, which the reader treats as a skipped
    // attachment.
    if (!attachment) return nullptr;
    // Points at the atlas's region, which stays owned by the atlas. Placement and size are left to
    // the caller, which must call RegionAttachment_updateOffset afterwards.
    attachment->rendererObject = region;
    RegionAttachment_setUVs(attachment, region->u, region->v, region->u2, region->v2, region->rotate);
    attachment->regionOffsetX = region->offsetX;
    attachment->regionOffsetY = region->offsetY;
    attachment->regionWidth = region->width;
    attachment->regionHeight = region->height;
    attachment->regionOriginalWidth = region->originalWidth;
    attachment->regionOriginalHeight = region->originalHeight;
    return &attachment->super;
}
}  // namespace

// On dispose the loader frees only its error strings; the atlas stays with its owner.
AtlasAttachmentLoader* AtlasAttachmentLoader_create(Atlas* atlas) {
    AtlasAttachmentLoader* self = Memory_newRecord<AtlasAttachmentLoader>();
    if (!self) return nullptr;
    AttachmentLoader_init(&self->super, AttachmentLoader_deinit, AtlasAttachmentLoader_newAttachment);
    self->atlas = atlas;
    return self;
}

}  // namespace extension
}  // namespace tarra
