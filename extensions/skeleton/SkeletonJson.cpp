/*
 * Turns skeleton JSON text into a SkeletonData. SkeletonJson_readSkeletonData parses the text,
 * then reads bones, slots, skins and animations in that order, since slots name bones, skins name
 * slots, and animations name both. A failure in any of the first three discards the whole result,
 * while a failed animation is only left out. Each failure stores a message in the reader's error
 * string, replacing the previous one. Positions, lengths and sizes are multiplied by the reader's
 * scale, and attachments come from the reader's attachment loader, which the reader disposes only
 * when SkeletonJson_create made it.
 */
#include "skeleton/SkeletonJson.h"

#include <cstdio>
#include <cstring>

#include "platform/CCCommon.h"
#include "skeleton/Animation.h"
#include "skeleton/Json.h"
#include "skeleton/RuntimeHooks.h"
#include "skeleton/SkeletonData.h"

namespace tarra {
namespace extension {

namespace {

// Null parts count as empty, and the fixed buffer cuts the message to 255 characters. The previous
// error is freed first.
void setError(SkeletonJson* self, const char* value1, const char* value2) {
    char message[256];
    std::snprintf(message, sizeof message, "%s%s", value1 ? value1 : "", value2 ? value2 : "");
    Memory_free(const_cast<char*>(self->error));
    self->error = Memory_strdup(message);
}

// False for null text.
bool is(const char* text, const char* word) { return text && std::strcmp(text, word) == 0; }

// -1 for any character that is not a hex digit in either case.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly 8 hex digits, red, green, blue, alpha pairs, as 0..1 channels; false for anything else.
bool toColor(const char* text, float rgba[4]) {
    // Example: "ff000080" gives red 255/255 = 1, green 0, blue 0 and alpha 128/255, about 0.502.
    if (!text || std::strlen(text) != 8) return false;
    for (int i = 0; i < 4; ++i) {
        const int high = hexValue(text[i * 2]);
        const int low = hexValue(text[i * 2 + 1]);
        if (high < 0 || low < 0) return false;
        rgba[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return true;
}

// The colour member of an object; false (with the reader's error set) when it is not a valid colour.
bool readColor(SkeletonJson* self, Json* item, float rgba[4]) {
    if (toColor(item->valueString, rgba)) return true;
    setError(self, "Invalid color: ", item->valueString);
    return false;
}

// "stepped" marks the frame as stepped, and an array of at least four numbers supplies the curve's
// four control values. Any other curve value, or none, leaves the frame as the timeline made it.
void readCurve(CurveTimeline* timeline, int frameIndex, Json* frame) {
    Json* curve = Json_getItem(frame, "curve");
    if (!curve) return;
    if (curve->type == Json_String && is(curve->valueString, "stepped")) {
        CurveTimeline_setStepped(timeline, frameIndex);
    } else if (curve->type == Json_Array && Json_getSize(curve) >= 4) {
        CurveTimeline_setCurve(timeline, frameIndex, Json_getItemAt(curve, 0)->valueFloat,
                               Json_getItemAt(curve, 1)->valueFloat, Json_getItemAt(curve, 2)->valueFloat,
                               Json_getItemAt(curve, 3)->valueFloat);
    }
}

// The animation's duration grows to the latest last-frame time among the timelines it accepted.
void addTimeline(Animation* animation, Timeline* timeline, float lastTime) {
    if (Animation_addTimeline(animation, timeline) && lastTime > animation->duration)
        animation->duration = lastTime;
}

// Rotate, translate or scale frames of one bone; false (error set) for another timeline key.
bool readBoneTimeline(SkeletonJson* self, Animation* animation, Json* timelineArray, int boneIndex) {
    const int frameCount = Json_getSize(timelineArray);
    const char* key = timelineArray->name;
    const bool rotate = is(key, "rotate");
    const bool translate = is(key, "translate");
    if (!rotate && !translate && !is(key, "scale")) {
        setError(self, "Invalid timeline type for a bone: ", key);
        return false;
    }
    // A timeline without frames has no last frame to hold; it is left out.
    if (frameCount == 0) return true;
    // The frame count is at least 1 here. An allocation failure skips the timeline without setting
    // an error.
    BaseTimeline* timeline =
        rotate ? RotateTimeline_create(frameCount)
               : (translate ? TranslateTimeline_create(frameCount) : ScaleTimeline_create(frameCount));
    if (!timeline) return true;
    timeline->boneIndex = boneIndex;
    // Only translate values are in skeleton units; rotate angles and scale factors are not scaled.
    const float scale = translate ? self->scale : 1;
    int i = 0;
    for (Json* frame = timelineArray->child; frame; frame = frame->next, ++i) {
        const float time = Json_getFloat(frame, "time", 0);
        // Scale frames go through the translate setter, which stores their x and y values.
        if (rotate) {
            RotateTimeline_setFrame(timeline, i, time, Json_getFloat(frame, "angle", 0));
        } else {
            TranslateTimeline_setFrame(timeline, i, time, Json_getFloat(frame, "x", 0) * scale,
                                       Json_getFloat(frame, "y", 0) * scale);
        }
        readCurve(&timeline->super, i, frame);
    }
    // The last frame's time is read from the end of the frame array: two floats back for rotate
    // frames, three for translate and scale.
    addTimeline(animation, &timeline->super.super,
                timeline->frames[timeline->framesLength - (rotate ? 2 : 3)]);
    return true;
}

// Colour or attachment frames of one slot; false (error set) for another key or a bad colour.
bool readSlotTimeline(SkeletonJson* self, Animation* animation, Json* timelineArray, int slotIndex) {
    const int frameCount = Json_getSize(timelineArray);
    const char* key = timelineArray->name;
    if (is(key, "color")) {
        if (frameCount == 0) return true;
        ColorTimeline* timeline = ColorTimeline_create(frameCount);
        if (!timeline) return true;
        timeline->slotIndex = slotIndex;
        int i = 0;
        for (Json* frame = timelineArray->child; frame; frame = frame->next, ++i) {
            float rgba[4];
            Json* color = Json_getItem(frame, "color");
            // readColor sets its own error, and a missing colour gets one here. The timeline has
            // not been added yet, so it is disposed here.
            if (!color || !readColor(self, color, rgba)) {
                if (!color) setError(self, "Invalid color: ", "");
                Timeline_dispose(&timeline->super.super);
                return false;
            }
            ColorTimeline_setFrame(timeline, i, Json_getFloat(frame, "time", 0), rgba[0], rgba[1], rgba[2],
                                   rgba[3]);
            readCurve(&timeline->super, i, frame);
        }
        // The last time is read five floats from the end of the colour frames; for attachment
        // frames below it is at frameCount - 1.
        addTimeline(animation, &timeline->super.super, timeline->frames[timeline->framesLength - 5]);
        return true;
    }
    if (is(key, "attachment")) {
        if (frameCount == 0) return true;
        AttachmentTimeline* timeline = AttachmentTimeline_create(frameCount);
        if (!timeline) return true;
        timeline->slotIndex = slotIndex;
        int i = 0;
        for (Json* frame = timelineArray->child; frame; frame = frame->next, ++i) {
            // A frame without a name passes null.
            Json* name = Json_getItem(frame, "name");
            AttachmentTimeline_setFrame(timeline, i, Json_getFloat(frame, "time", 0),
                                        name ? name->valueString : nullptr);
        }
        addTimeline(animation, &timeline->super, timeline->frames[frameCount - 1]);
        return true;
    }
    setError(self, "Invalid timeline type for a slot: ", key);
    return false;
}

// The animation is sized by counting every timeline array under each bone and slot entry; arrays
// that turn out empty are left out, so it may hold fewer. Any unknown bone or slot, bad timeline
// key or bad colour disposes the animation and returns null with the error set.
Animation* readAnimation(SkeletonJson* self, Json* root, const SkeletonData* skeletonData) {
    Json* bones = Json_getItem(root, "bones");
    Json* slots = Json_getItem(root, "slots");
    int timelineCount = 0;
    for (Json* entry = bones ? bones->child : nullptr; entry; entry = entry->next)
        timelineCount += Json_getSize(entry);
    for (Json* entry = slots ? slots->child : nullptr; entry; entry = entry->next)
        timelineCount += Json_getSize(entry);

    Animation* animation = Animation_create(root->name, timelineCount);
    if (!animation) return nullptr;
    for (Json* boneMap = bones ? bones->child : nullptr; boneMap; boneMap = boneMap->next) {
        const int boneIndex = SkeletonData_findBoneIndex(skeletonData, boneMap->name);
        if (boneIndex == -1) {
            setError(self, "Bone not found: ", boneMap->name);
            Animation_dispose(animation);
            return nullptr;
        }
        for (Json* timelineArray = boneMap->child; timelineArray; timelineArray = timelineArray->next) {
            if (!readBoneTimeline(self, animation, timelineArray, boneIndex)) {
                Animation_dispose(animation);
                return nullptr;
            }
        }
    }
    for (Json* slotMap = slots ? slots->child : nullptr; slotMap; slotMap = slotMap->next) {
        const int slotIndex = SkeletonData_findSlotIndex(skeletonData, slotMap->name);
        if (slotIndex == -1) {
            setError(self, "Slot not found: ", slotMap->name);
            Animation_dispose(animation);
            return nullptr;
        }
        for (Json* timelineArray = slotMap->child; timelineArray; timelineArray = timelineArray->next) {
            if (!readSlotTimeline(self, animation, timelineArray, slotIndex)) {
                Animation_dispose(animation);
                return nullptr;
            }
        }
    }
    return animation;
}

// At least one element, so an empty list is never a zero-sized (possibly null) allocation.
template <typename T>
T** newArray(int count) {
    // Zero-filled, so unused elements stay null; negative counts also fall back to one element.
    return static_cast<T**>(Memory_calloc(static_cast<size_t>(count > 1 ? count : 1), sizeof(T*)));
}

// On failure it returns false, leaving the bones read so far counted in data so
// SkeletonData_dispose frees them. A parent must appear earlier, because only bones already added
// are searched.
bool readBones(SkeletonJson* self, Json* root, SkeletonData* data) {
    Json* bones = Json_getItem(root, "bones");
    data->bones = newArray<BoneData>(Json_getSize(bones));
    if (!data->bones) return false;
    for (Json* boneMap = bones ? bones->child : nullptr; boneMap; boneMap = boneMap->next) {
        const char* name = Json_getString(boneMap, "name", nullptr);
        if (!name) {
            setError(self, "Bone without a name.", nullptr);
            return false;
        }
        BoneData* parent = nullptr;
        const char* parentName = Json_getString(boneMap, "parent", nullptr);
        if (parentName) {
            parent = SkeletonData_findBone(data, parentName);
            if (!parent) {
                setError(self, "Parent bone not found: ", parentName);
                return false;
            }
        }
        BoneData* boneData = BoneData_create(name, parent);
        if (!boneData) return false;
        // Stored and counted before its fields are set, so an early return still frees it with the
        // data.
        data->bones[data->boneCount++] = boneData;
        boneData->length = Json_getFloat(boneMap, "length", 0) * self->scale;
        boneData->x = Json_getFloat(boneMap, "x", 0) * self->scale;
        boneData->y = Json_getFloat(boneMap, "y", 0) * self->scale;
        boneData->rotation = Json_getFloat(boneMap, "rotation", 0);
        // Scale factors default to 1 and are not multiplied by the reader's scale; rotation is in
        // degrees.
        boneData->scaleX = Json_getFloat(boneMap, "scaleX", 1);
        boneData->scaleY = Json_getFloat(boneMap, "scaleY", 1);
    }
    return true;
}

bool readSlots(SkeletonJson* self, Json* root, SkeletonData* data) {
    Json* slots = Json_getItem(root, "slots");
    data->slots = newArray<SlotData>(Json_getSize(slots));
    if (!data->slots) return false;
    for (Json* slotMap = slots ? slots->child : nullptr; slotMap; slotMap = slotMap->next) {
        const char* name = Json_getString(slotMap, "name", nullptr);
        if (!name) {
            setError(self, "Slot without a name.", nullptr);
            return false;
        }
        const char* boneName = Json_getString(slotMap, "bone", nullptr);
        // A missing bone name is null, which matches no bone and gives the same not-found error
        // with an empty name part.
        BoneData* boneData = SkeletonData_findBone(data, boneName);
        if (!boneData) {
            setError(self, "Slot bone not found: ", boneName);
            return false;
        }
        SlotData* slotData = SlotData_create(name, boneData);
        if (!slotData) return false;
        data->slots[data->slotCount++] = slotData;
        Json* color = Json_getItem(slotMap, "color");
        if (color) {
            float rgba[4];
            // Failing here leaves the slot stored and counted, so it is still freed with the data.
            if (!readColor(self, color, rgba)) return false;
            slotData->r = rgba[0];
            slotData->g = rgba[1];
            slotData->b = rgba[2];
            slotData->a = rgba[3];
        }
        Json* attachment = Json_getItem(slotMap, "attachment");
        // valueString is passed as it is; null leaves the slot with no setup attachment.
        if (attachment) SlotData_setAttachmentName(slotData, attachment->valueString);
    }
    return true;
}

// The JSON key names the entry in the skin, while the optional "name" names the region asked of
// the loader. Example: key "head" with "name": "head-big" is loaded as region "head-big" and
// stored as "head". The type defaults to "region".
bool readAttachment(SkeletonJson* self, Json* attachmentMap, Skin* skin, int slotIndex) {
    const char* skinAttachmentName = attachmentMap->name;
    const char* attachmentName = Json_getString(attachmentMap, "name", skinAttachmentName);
    const char* typeString = Json_getString(attachmentMap, "type", "region");
    int type;
    if (is(typeString, "region")) {
        type = ATTACHMENT_REGION;
    } else if (is(typeString, "regionSequence")) {
        type = ATTACHMENT_REGION_SEQUENCE;
    } else {
        setError(self, "Unknown attachment type: ", typeString);
        return false;
    }
    AttachmentLoader* loader = self->attachmentLoader;
    Attachment* attachment = AttachmentLoader_newAttachment(loader, skin, type, attachmentName);
    if (!attachment) {
        // A null attachment without a loader error is not a failure: the attachment is skipped and
        // reading goes on.
        if (!loader->error1) return true;
        setError(self, loader->error1, loader->error2);
        return false;
    }
    // The returned attachment's own type decides whether it gets placement. Width and height
    // default to 32 before scaling, and the offset is computed only after every field is set.
    if (attachment->type == ATTACHMENT_REGION || attachment->type == ATTACHMENT_REGION_SEQUENCE) {
        RegionAttachment* region = reinterpret_cast<RegionAttachment*>(attachment);
        region->x = Json_getFloat(attachmentMap, "x", 0) * self->scale;
        region->y = Json_getFloat(attachmentMap, "y", 0) * self->scale;
        region->scaleX = Json_getFloat(attachmentMap, "scaleX", 1);
        region->scaleY = Json_getFloat(attachmentMap, "scaleY", 1);
        region->rotation = Json_getFloat(attachmentMap, "rotation", 0);
        region->width = Json_getFloat(attachmentMap, "width", 32) * self->scale;
        region->height = Json_getFloat(attachmentMap, "height", 32) * self->scale;
        RegionAttachment_updateOffset(region);
    }
    // Stored under the JSON key; from here the skin owns the attachment.
    Skin_addAttachment(skin, slotIndex, skinAttachmentName, attachment);
    return true;
}

// Each skin is stored and counted before its attachments are read, so a failure still frees it.
// The skin named "default" also becomes the fallback skin.
bool readSkins(SkeletonJson* self, Json* root, SkeletonData* data) {
    Json* skins = Json_getItem(root, "skins");
    data->skins = newArray<Skin>(Json_getSize(skins));
    if (!data->skins) return false;
    for (Json* skinMap = skins ? skins->child : nullptr; skinMap; skinMap = skinMap->next) {
        Skin* skin = Skin_create(skinMap->name);
        if (!skin) return false;
        data->skins[data->skinCount++] = skin;
        if (is(skinMap->name, "default")) data->defaultSkin = skin;
        for (Json* slotEntry = skinMap->child; slotEntry; slotEntry = slotEntry->next) {
            // An unknown slot name gives -1, and that slot's attachments are still read and stored
            // under -1.
            const int slotIndex = SkeletonData_findSlotIndex(data, slotEntry->name);
            for (Json* attachmentMap = slotEntry->child; attachmentMap; attachmentMap = attachmentMap->next) {
                if (!readAttachment(self, attachmentMap, skin, slotIndex)) return false;
            }
        }
    }
    return true;
}

}  // namespace

// The reader does not own this loader; scale starts at 1.
SkeletonJson* SkeletonJson_createWithLoader(AttachmentLoader* attachmentLoader) {
    SkeletonJson* self = Memory_newRecord<SkeletonJson>();
    if (!self) return nullptr;
    self->scale = 1;
    self->attachmentLoader = attachmentLoader;
    return self;
}

// The reader owns the loader made here and disposes it with itself; if the reader cannot be made,
// the loader is disposed at once.
SkeletonJson* SkeletonJson_create(Atlas* atlas) {
    AtlasAttachmentLoader* loader = AtlasAttachmentLoader_create(atlas);
    if (!loader) return nullptr;
    SkeletonJson* self = SkeletonJson_createWithLoader(&loader->super);
    if (!self) {
        AttachmentLoader_dispose(&loader->super);
        return nullptr;
    }
    self->ownsLoader = 1;
    return self;
}

void SkeletonJson_dispose(SkeletonJson* self) {
    if (!self) return;
    if (self->ownsLoader) AttachmentLoader_dispose(self->attachmentLoader);
    Memory_free(const_cast<char*>(self->error));
    Memory_free(self);
}

// Each read starts with no error, so error afterwards belongs to this call alone. The parsed tree
// is disposed before returning.
SkeletonData* SkeletonJson_readSkeletonData(SkeletonJson* self, const char* json) {
    Memory_free(const_cast<char*>(self->error));
    self->error = nullptr;
    Json* root = Json_create(json);
    if (!root) {
        setError(self, "Invalid skeleton JSON: ", Json_getError());
        return nullptr;
    }
    SkeletonData* data = SkeletonData_create();
    if (!data || !readBones(self, root, data) || !readSlots(self, root, data) ||
        !readSkins(self, root, data)) {
        // Only allocation failures get here without a message, so they get the generic one.
        if (!self->error) setError(self, "Out of memory reading the skeleton.", nullptr);
        SkeletonData_dispose(data);
        Json_dispose(root);
        return nullptr;
    }
    Json* animations = Json_getItem(root, "animations");
    // If this array cannot be allocated, no animations are read and the data is still returned.
    data->animations = newArray<Animation>(Json_getSize(animations));
    for (Json* animationMap = animations && data->animations ? animations->child : nullptr; animationMap;
         animationMap = animationMap->next) {
        Animation* animation = readAnimation(self, animationMap, data);
        // A failed animation is dropped but its error stays set while the data is still returned,
        // so a caller has to check both.
        if (animation) data->animations[data->animationCount++] = animation;
    }
    Json_dispose(root);
    return data;
}

// Logs both an unreadable file and any error left after parsing; the text block is freed as soon
// as parsing ends.
SkeletonData* SkeletonJson_readSkeletonDataFile(SkeletonJson* self, const char* path) {
    int length = 0;
    char* json = Util_readFile(path, &length);
    if (!json) {
        setError(self, "Unable to read skeleton file: ", path);
        CCLog("Skeleton file %s: %s", path ? path : "", self->error);
        return nullptr;
    }
    SkeletonData* data = SkeletonJson_readSkeletonData(self, json);
    Memory_free(json);
    if (self->error) CCLog("Skeleton file %s: %s", path, self->error);
    return data;
}

}  // namespace extension
}  // namespace tarra
