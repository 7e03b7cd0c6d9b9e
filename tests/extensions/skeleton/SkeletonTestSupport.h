// Shared helpers of the skeleton runtime tests: page textures faked without GL, JSON trees and
// skeleton data read from literal text with automatic disposal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skeleton/Atlas.h"
#include "skeleton/Json.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"

namespace skeleton_test {

using namespace tarra::extension;

inline std::string fixture(const char* name) { return std::string(TARRA_FIXTURES_DIR "/skeleton/") + name; }

// Every page gets a size of 256 x 128 and no texture, except images whose name contains "missing",
// which get none (as when the image cannot be loaded). Restores the engine hooks when it goes.
struct FakePageTextures {
    static inline int created = 0;
    static inline int disposed = 0;
    FakePageTextures() {
        created = disposed = 0;
        AtlasPage_setTextureFunctions(
            [](AtlasPage* page, const char* path) {
                if (std::string(path).find("missing") != std::string::npos) return;
                page->rendererObject = page;  // any non-null token, so dispose is called
                page->width = 256;
                page->height = 128;
                ++created;
            },
            [](AtlasPage*) { ++disposed; });
    }
    ~FakePageTextures() { AtlasPage_setTextureFunctions(nullptr, nullptr); }
};

struct JsonDeleter {
    void operator()(Json* json) const { Json_dispose(json); }
};
using JsonPtr = std::unique_ptr<Json, JsonDeleter>;

struct AtlasDeleter {
    void operator()(Atlas* atlas) const { Atlas_dispose(atlas); }
};
using AtlasPtr = std::unique_ptr<Atlas, AtlasDeleter>;

struct SkeletonDataDeleter {
    void operator()(SkeletonData* data) const { SkeletonData_dispose(data); }
};
using SkeletonDataPtr = std::unique_ptr<SkeletonData, SkeletonDataDeleter>;

inline AtlasPtr readAtlas(const std::string& text, const char* dir = "") {
    return AtlasPtr(Atlas_readAtlas(text.data(), static_cast<int>(text.size()), dir));
}

// Regions named red, green and blue, 16 x 16, on one fake 256 x 128 page.
inline const char* const kThreeRegionAtlas =
    "page.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "red\n rotate: false\n xy: 0, 0\n size: 16, 16\n orig: 16, 16\n offset: 0, 0\n index: -1\n"
    "green\n rotate: false\n xy: 16, 0\n size: 16, 16\n orig: 16, 16\n offset: 0, 0\n index: -1\n"
    "blue\n rotate: true\n xy: 32, 0\n size: 16, 16\n orig: 16, 16\n offset: 0, 0\n index: -1\n";

// Reads skeleton JSON text against an atlas; the error text of the read is kept in `error`.
struct Reader {
    explicit Reader(Atlas* atlas, float scale = 1) : json(SkeletonJson_create(atlas)) { json->scale = scale; }
    ~Reader() { SkeletonJson_dispose(json); }
    SkeletonDataPtr read(const std::string& text) {
        SkeletonDataPtr data(SkeletonJson_readSkeletonData(json, text.c_str()));
        error = json->error ? json->error : "";
        return data;
    }
    SkeletonJson* json;
    std::string error;
};

}  // namespace skeleton_test
