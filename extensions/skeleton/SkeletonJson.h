// Reads skeleton data (bones, slots, skins, animations) from skeleton JSON text or files.
#pragma once

namespace tarra {
namespace extension {

struct Atlas;
struct AttachmentLoader;
struct SkeletonData;

struct SkeletonJson {
    float scale;
    AttachmentLoader* attachmentLoader;
    const char* error;
    int ownsLoader;
};

// A reader whose own atlas attachment loader makes region attachments from the atlas.
SkeletonJson* SkeletonJson_create(Atlas* atlas);
SkeletonJson* SkeletonJson_createWithLoader(AttachmentLoader* attachmentLoader);
void SkeletonJson_dispose(SkeletonJson* self);

// Null with the reason in self->error when the text cannot be used. A faulty animation is left out
// (its error kept) while the rest is returned.
SkeletonData* SkeletonJson_readSkeletonData(SkeletonJson* self, const char* json);
// As above for a whole file; failures are also logged with the file name.
SkeletonData* SkeletonJson_readSkeletonDataFile(SkeletonJson* self, const char* path);

}  // namespace extension
}  // namespace tarra
