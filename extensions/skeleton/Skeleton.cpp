/*
 * Poses a skeleton instance from shared SkeletonData. Skeleton_create builds one Bone per BoneData
 * and one Slot per SlotData, links parents and slot bones by matching data pointers, and puts each
 * Bone and Slot in its setup pose. Skeleton_updateWorldTransform walks the bones in array order
 * and composes each with its parent's already computed matrix, so parents must come before
 * children in the data. Attachments are looked up by slot index and name, first in the current
 * skin and then in the data's default skin. Slot attachment times are kept relative to the
 * skeleton's clock, which only Skeleton_update advances, and a process-wide y-down flag alters
 * every bone's matrix.
 */
#include "skeleton/Skeleton.h"

#include <cmath>
#include <cstring>

#include "skeleton/RuntimeHooks.h"

namespace tarra {
namespace extension {

namespace {
// Read on every Bone_updateWorldTransform call, so a change affects all skeletons from their next
// update.
int s_yDown = 0;

// A null name on either side never matches, so lookups with a null name give -1 or null.
bool sameName(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
}  // namespace

void Bone_setYDown(int yDown) { s_yDown = yDown; }

// The bone starts in its data's setup pose; its world values and matrix stay zero until
// Bone_updateWorldTransform runs.
Bone* Bone_create(BoneData* data, Bone* parent) {
    Bone* self = Memory_newRecord<Bone>();
    if (!self) return nullptr;
    self->data = data;
    self->parent = parent;
    Bone_setToSetupPose(self);
    return self;
}

void Bone_dispose(Bone* self) { Memory_free(self); }

void Bone_setToSetupPose(Bone* self) {
    self->x = self->data->x;
    self->y = self->data->y;
    self->rotation = self->data->rotation;
    self->scaleX = self->data->scaleX;
    self->scaleY = self->data->scaleY;
}

// Needs the parent's world values for this frame, so the parent must be updated first. The child's
// position goes through the parent's 2x2 matrix and is offset by the parent's world origin; scales
// multiply and rotations (degrees) add. Example: a parent at world (5, 5) with rotation 90 and
// scale 1 has m00 0, m01 -1, m10 1 and m11 0, so a child at (10, 0) lands at (5, 15).
void Bone_updateWorldTransform(Bone* self, int flipX, int flipY) {
    const Bone* parent = self->parent;
    if (parent) {
        self->worldX = self->x * parent->m00 + self->y * parent->m01 + parent->worldX;
        self->worldY = self->x * parent->m10 + self->y * parent->m11 + parent->worldY;
        self->worldScaleX = parent->worldScaleX * self->scaleX;
        self->worldScaleY = parent->worldScaleY * self->scaleY;
        self->worldRotation = parent->worldRotation + self->rotation;
    } else {
        // Flipping negates only a root bone's position here; every bone's matrix is mirrored
        // below, and that mirrors children through their parents.
        self->worldX = flipX ? -self->x : self->x;
        self->worldY = flipY ? -self->y : self->y;
        self->worldScaleX = self->scaleX;
        self->worldScaleY = self->scaleY;
        self->worldRotation = self->rotation;
    }
    // The angle is rounded to float before cos and sin are taken.
    const double radians = static_cast<double>(static_cast<float>(self->worldRotation * M_PI / 180.0));
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    self->m00 = c * self->worldScaleX;
    self->m10 = s * self->worldScaleX;
    self->m01 = -s * self->worldScaleY;
    self->m11 = c * self->worldScaleY;
    // Negating row 0 mirrors the x output and negating row 1 mirrors the y output; with flipY and
    // y-down both set, the two negations of row 1 cancel.
    if (flipX) {
        self->m00 = -self->m00;
        self->m01 = -self->m01;
    }
    if (flipY) {
        self->m10 = -self->m10;
        self->m11 = -self->m11;
    }
    if (s_yDown) {
        self->m10 = -self->m10;
        self->m11 = -self->m11;
    }
}

Slot* Slot_create(SlotData* data, Skeleton* skeleton, Bone* bone) {
    Slot* self = Memory_newRecord<Slot>();
    if (!self) return nullptr;
    self->data = data;
    self->skeleton = skeleton;
    self->bone = bone;
    Slot_setToSetupPose(self);
    return self;
}

void Slot_dispose(Slot* self) { Memory_free(self); }

// Stamps the skeleton's current clock, so Slot_getAttachmentTime restarts from zero; a null
// attachment is stamped the same way.
void Slot_setAttachment(Slot* self, Attachment* attachment) {
    self->attachment = attachment;
    self->attachmentTime = self->skeleton->time;
}

// Back-dates the stamp so the getter returns time: with skeleton time 10 and time 3 it stores 7,
// and the getter yields 10 - 7 = 3.
void Slot_setAttachmentTime(Slot* self, float time) { self->attachmentTime = self->skeleton->time - time; }

float Slot_getAttachmentTime(const Slot* self) { return self->skeleton->time - self->attachmentTime; }

// Needs self->skeleton->data to be set. The slot's index is found by comparing SlotData pointers
// with the data's slot list; if it is absent, index stays -1 and the lookup yields null. A null
// setup attachment name also leaves the slot empty.
void Slot_setToSetupPose(Slot* self) {
    self->r = self->data->r;
    self->g = self->data->g;
    self->b = self->data->b;
    self->a = self->data->a;
    Attachment* attachment = nullptr;
    if (self->data->attachmentName) {
        const SkeletonData* data = self->skeleton->data;
        int index = -1;
        for (int i = 0; i < data->slotCount; ++i) {
            if (data->slots[i] == self->data) {
                index = i;
                break;
            }
        }
        attachment = Skeleton_getAttachmentForSlotIndex(self->skeleton, index, self->data->attachmentName);
    }
    Slot_setAttachment(self, attachment);
}

// Colour starts white. Each count is raised only after its element exists, so Skeleton_dispose on
// a partly built skeleton frees exactly what was made. A zero-sized array may come back null, so
// null counts as failure only when its count is nonzero.
Skeleton* Skeleton_create(SkeletonData* data) {
    Skeleton* self = Memory_newRecord<Skeleton>();
    if (!self) return nullptr;
    self->data = data;
    self->r = self->g = self->b = self->a = 1;
    self->bones = static_cast<Bone**>(Memory_calloc(static_cast<size_t>(data->boneCount), sizeof(Bone*)));
    self->slots = static_cast<Slot**>(Memory_calloc(static_cast<size_t>(data->slotCount), sizeof(Slot*)));
    self->drawOrder = static_cast<Slot**>(Memory_calloc(static_cast<size_t>(data->slotCount), sizeof(Slot*)));
    if ((data->boneCount && !self->bones) || (data->slotCount && (!self->slots || !self->drawOrder))) {
        Skeleton_dispose(self);
        return nullptr;
    }
    for (int i = 0; i < data->boneCount; ++i) {
        BoneData* boneData = data->bones[i];
        Bone* parent = nullptr;
        // Only earlier bones are searched, so a parent listed after its child leaves the child
        // with no parent.
        if (boneData->parent) {
            for (int ii = 0; ii < i; ++ii) {
                if (data->bones[ii] == boneData->parent) {
                    parent = self->bones[ii];
                    break;
                }
            }
        }
        self->bones[i] = Bone_create(boneData, parent);
        if (!self->bones[i]) {
            Skeleton_dispose(self);
            return nullptr;
        }
        self->boneCount = i + 1;
    }
    // The first bone becomes the root; with no bones the root is null.
    self->root = self->boneCount ? self->bones[0] : nullptr;
    for (int i = 0; i < data->slotCount; ++i) {
        SlotData* slotData = data->slots[i];
        Bone* bone = nullptr;
        // A slot whose BoneData is not among the bones gets a null bone.
        for (int ii = 0; ii < self->boneCount; ++ii) {
            if (data->bones[ii] == slotData->boneData) {
                bone = self->bones[ii];
                break;
            }
        }
        // Slot_create picks the setup attachment now, while skin is still null, so only the
        // default skin can supply it.
        self->slots[i] = Slot_create(slotData, self, bone);
        if (!self->slots[i]) {
            Skeleton_dispose(self);
            return nullptr;
        }
        // Draw order starts as slot order and shares the slot pointers; only the slots array owns
        // them.
        self->drawOrder[i] = self->slots[i];
        self->slotCount = i + 1;
    }
    return self;
}

// The slots in drawOrder are freed through slots, so only the drawOrder array itself is freed
// here.
void Skeleton_dispose(Skeleton* self) {
    if (!self) return;
    for (int i = 0; i < self->boneCount; ++i) Bone_dispose(self->bones[i]);
    Memory_free(self->bones);
    for (int i = 0; i < self->slotCount; ++i) Slot_dispose(self->slots[i]);
    Memory_free(self->slots);
    Memory_free(self->drawOrder);
    Memory_free(self);
}

// Array order is what puts each parent before its children.
void Skeleton_updateWorldTransform(const Skeleton* self) {
    for (int i = 0; i < self->boneCount; ++i)
        Bone_updateWorldTransform(self->bones[i], self->flipX, self->flipY);
}

void Skeleton_setToSetupPose(const Skeleton* self) {
    Skeleton_setBonesToSetupPose(self);
    Skeleton_setSlotsToSetupPose(self);
}

void Skeleton_setBonesToSetupPose(const Skeleton* self) {
    for (int i = 0; i < self->boneCount; ++i) Bone_setToSetupPose(self->bones[i]);
}

void Skeleton_setSlotsToSetupPose(const Skeleton* self) {
    for (int i = 0; i < self->slotCount; ++i) Slot_setToSetupPose(self->slots[i]);
}

Bone* Skeleton_findBone(const Skeleton* self, const char* boneName) {
    const int index = Skeleton_findBoneIndex(self, boneName);
    return index < 0 ? nullptr : self->bones[index];
}

int Skeleton_findBoneIndex(const Skeleton* self, const char* boneName) {
    for (int i = 0; i < self->boneCount; ++i) {
        if (sameName(self->bones[i]->data->name, boneName)) return i;
    }
    return -1;
}

Slot* Skeleton_findSlot(const Skeleton* self, const char* slotName) {
    const int index = Skeleton_findSlotIndex(self, slotName);
    return index < 0 ? nullptr : self->slots[index];
}

int Skeleton_findSlotIndex(const Skeleton* self, const char* slotName) {
    for (int i = 0; i < self->slotCount; ++i) {
        if (sameName(self->slots[i]->data->name, slotName)) return i;
    }
    return -1;
}

// With both an old and a new skin, slots showing old-skin attachments are switched first;
// otherwise, including when clearing to null, slots keep what they show.
void Skeleton_setSkin(Skeleton* self, Skin* skin) {
    if (self->skin && skin) Skin_attachAll(skin, self, self->skin);
    self->skin = skin;
}

int Skeleton_setSkinByName(Skeleton* self, const char* skinName) {
    if (!skinName) {
        Skeleton_setSkin(self, nullptr);
        return 1;
    }
    Skin* skin = SkeletonData_findSkin(self->data, skinName);
    if (!skin) return 0;
    Skeleton_setSkin(self, skin);
    return 1;
}

Attachment* Skeleton_getAttachmentForSlotName(const Skeleton* self, const char* slotName,
                                              const char* attachmentName) {
    return Skeleton_getAttachmentForSlotIndex(self, SkeletonData_findSlotIndex(self->data, slotName),
                                              attachmentName);
}

Attachment* Skeleton_getAttachmentForSlotIndex(const Skeleton* self, int slotIndex,
                                               const char* attachmentName) {
    // -1, the not-found result of the slot lookups, yields null without touching any skin.
    if (slotIndex == -1) return nullptr;
    // The current skin wins; the default skin is searched only when the current skin lacks the
    // name.
    if (self->skin) {
        Attachment* attachment = Skin_getAttachment(self->skin, slotIndex, attachmentName);
        if (attachment) return attachment;
    }
    if (self->data->defaultSkin)
        return Skin_getAttachment(self->data->defaultSkin, slotIndex, attachmentName);
    return nullptr;
}

// Acts on the first slot with that name. Returns 0 with nothing changed when the slot or the
// attachment is not found, so a null attachment name cannot clear a slot here.
int Skeleton_setAttachment(Skeleton* self, const char* slotName, const char* attachmentName) {
    for (int i = 0; i < self->slotCount; ++i) {
        Slot* slot = self->slots[i];
        if (!sameName(slot->data->name, slotName)) continue;
        Attachment* attachment = Skeleton_getAttachmentForSlotIndex(self, i, attachmentName);
        if (!attachment) return 0;
        Slot_setAttachment(slot, attachment);
        return 1;
    }
    return 0;
}

// The clock moves only by the given delta; slot attachment times are measured against it.
void Skeleton_update(Skeleton* self, float deltaTime) { self->time += deltaTime; }

// Walks every entry of the old skin. A slot changes only while it still shows that entry's
// attachment and the new skin has one under the same slot index and name; otherwise it keeps the
// old one. Out-of-range indices, such as -1 from an unknown slot name, are skipped.
void Skin_attachAll(const Skin* self, Skeleton* skeleton, const Skin* oldSkin) {
    for (const SkinEntry* entry = oldSkin->entries; entry; entry = entry->next) {
        if (entry->slotIndex < 0 || entry->slotIndex >= skeleton->slotCount) continue;
        Slot* slot = skeleton->slots[entry->slotIndex];
        if (slot->attachment != entry->attachment) continue;
        Attachment* attachment = Skin_getAttachment(self, entry->slotIndex, entry->name);
        if (attachment) Slot_setAttachment(slot, attachment);
    }
}

}  // namespace extension
}  // namespace tarra
