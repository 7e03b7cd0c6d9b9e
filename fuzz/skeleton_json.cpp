// Skeleton JSON from untrusted bytes: the runtime's own JSON reader, then the skeleton file reader
// against a small fixed atlas (page textures faked, so no GL is needed). Whatever skeleton data
// comes out is posed: every animation applied at a few times, mixed through an animation state,
// and the world transforms and region corners computed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Json.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonJson.h"

using namespace tarra::extension;

namespace {

volatile float gSink;

// One page with two regions: red is plain, while blue is rotated, has an original size of 0 by 0
// and an offset, so input skeletons naming either region get both kinds.
const char kAtlas[] =
    "page.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "red\n rotate: false\n xy: 0, 0\n size: 16, 16\n orig: 16, 16\n offset: 0, 0\n index: -1\n"
    "blue\n rotate: true\n xy: 16, 0\n size: 8, 16\n orig: 0, 0\n offset: 1, 1\n index: 0\n";

Atlas* fixedAtlas() {
    // The fake loader must be installed before the atlas is read, so that the page gets its 64 by
    // 32 size.
    AtlasPage_setTextureFunctions(
        [](AtlasPage* page, const char*) {
            page->width = 64;
            page->height = 32;
        },
        [](AtlasPage*) {});
    // Read once on the first call and kept for the whole process; the length leaves out the
    // terminating NUL.
    static Atlas* atlas = Atlas_readAtlas(kAtlas, sizeof kAtlas - 1, "");
    return atlas;
}

void pose(SkeletonData* data) {
    Skeleton* skeleton = Skeleton_create(data);
    if (!skeleton) return;
    AnimationStateData* stateData = AnimationStateData_create(data);
    AnimationState* state = AnimationState_create(stateData);
    for (int i = 0; i < data->animationCount; ++i) {
        Animation* animation = data->animations[i];
        // Times run from before the start to far past any ordinary duration; i & 1 alternates the
        // flag between animations.
        for (float time : {-1.0f, 0.0f, 0.3f, 1.0f, 2.5f, 100.0f}) {
            Animation_apply(animation, skeleton, time, i & 1);
            Animation_mix(animation, skeleton, time, 1, 0.5f);
        }
        // Sets a 0.25 mix from each animation to the next, in the order they are queued below.
        if (i > 0) AnimationStateData_setMix(stateData, data->animations[i - 1], animation, 0.25f);
        AnimationState_addAnimation(state, animation, i & 1, 0);
    }
    // Eight steps of 0.2 advance the state 1.6 seconds through the queue.
    for (int step = 0; step < 8; ++step) {
        AnimationState_update(state, 0.2f);
        AnimationState_apply(state, skeleton);
    }
    // Each skin is set in turn, so the last one stays active.
    for (int i = 0; i < data->skinCount; ++i) Skeleton_setSkin(skeleton, data->skins[i]);
    skeleton->flipX = 1;
    Skeleton_updateWorldTransform(skeleton);
    float vertices[8];
    for (int i = 0; i < skeleton->slotCount; ++i) {
        Slot* slot = skeleton->slots[i];
        // Only region attachments have the layout the cast below assumes.
        if (!slot->attachment || slot->attachment->type != ATTACHMENT_REGION) continue;
        RegionAttachment_computeWorldVertices(reinterpret_cast<RegionAttachment*>(slot->attachment), 0, 0,
                                              slot->bone, vertices);
        gSink = vertices[0];
    }
    AnimationState_dispose(state);
    AnimationStateData_dispose(stateData);
    Skeleton_dispose(skeleton);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // c_str() ends the text at its first embedded NUL for both readers.
    if (Json* root = Json_create(text.c_str())) {
        gSink = Json_getFloat(root, "bones", 0) + static_cast<float>(Json_getSize(root));
        Json_dispose(root);
    }
    SkeletonJson* json = SkeletonJson_create(fixedAtlas());
    json->scale = 0.5f;
    if (SkeletonData* skeletonData = SkeletonJson_readSkeletonData(json, text.c_str())) {
        pose(skeletonData);
        SkeletonData_dispose(skeletonData);
    }
    SkeletonJson_dispose(json);
    return 0;
}
