// Text atlases from untrusted bytes (not NUL-terminated), with page textures faked by size so no
// GL is needed; every region read is turned into a region attachment with its corners.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"

using namespace tarra::extension;

namespace {

volatile float gSink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AtlasPage_setTextureFunctions(
        [](AtlasPage* page, const char*) {
            // One page in four has no texture, as when its image cannot be loaded.
            const int seed = page->name && page->name[0] ? page->name[0] : 0;
            if (seed % 4 == 0) return;
            page->width = 8 + seed;
            page->height = 4 + seed / 2;
        },
        [](AtlasPage*) {});
    // An exact-size copy, so any read past the end is caught.
    const std::vector<char> bytes(data, data + size);
    Atlas* atlas = Atlas_readAtlas(bytes.data(), static_cast<int>(bytes.size()), "dir");
    if (!atlas) return 0;
    AtlasAttachmentLoader* loader = AtlasAttachmentLoader_create(atlas);
    for (AtlasRegion* region = atlas->regions; region; region = region->next) {
        Attachment* attachment =
            AttachmentLoader_newAttachment(&loader->super, nullptr, ATTACHMENT_REGION, region->name);
        if (!attachment) continue;
        RegionAttachment* regionAttachment = reinterpret_cast<RegionAttachment*>(attachment);
        regionAttachment->width = static_cast<float>(region->originalWidth);
        regionAttachment->height = static_cast<float>(region->originalHeight);
        RegionAttachment_updateOffset(regionAttachment);
        gSink = regionAttachment->offset[0] + regionAttachment->uvs[3];
        Attachment_dispose(attachment);
    }
    AttachmentLoader_dispose(&loader->super);
    Atlas_dispose(atlas);
    return 0;
}
