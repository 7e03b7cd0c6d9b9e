// Text texture atlases of JSON skeletons: pages (images) and the named regions cut from them.
#pragma once

namespace tarra {
namespace extension {

enum AtlasFormat {
    ATLAS_ALPHA,
    ATLAS_INTENSITY,
    ATLAS_LUMINANCE_ALPHA,
    ATLAS_RGB565,
    ATLAS_RGBA4444,
    ATLAS_RGB888,
    ATLAS_RGBA8888
};

enum AtlasFilter {
    ATLAS_NEAREST,
    ATLAS_LINEAR,
    ATLAS_MIPMAP,
    ATLAS_MIPMAP_NEAREST_NEAREST,
    ATLAS_MIPMAP_LINEAR_NEAREST,
    ATLAS_MIPMAP_NEAREST_LINEAR,
    ATLAS_MIPMAP_LINEAR_LINEAR
};

enum AtlasWrap { ATLAS_MIRROREDREPEAT, ATLAS_CLAMPTOEDGE, ATLAS_REPEAT };

struct AtlasPage {
    const char* name;
    int format;
    int minFilter, magFilter;
    int uWrap, vWrap;
    void* rendererObject;
    int width, height;
    AtlasPage* next;
};

AtlasPage* AtlasPage_create(const char* name);
void AtlasPage_dispose(AtlasPage* self);

struct AtlasRegion {
    const char* name;
    int x, y, width, height;
    float u, v, u2, v2;
    int offsetX, offsetY;
    int originalWidth, originalHeight;
    int index;
    int rotate;
    int flip;
    int* splits;
    int* pads;
    AtlasPage* page;
    AtlasRegion* next;
};

AtlasRegion* AtlasRegion_create();
void AtlasRegion_dispose(AtlasRegion* self);

struct Atlas {
    AtlasPage* pages;
    AtlasRegion* regions;
};

// Null when the text is malformed or a page texture cannot be made; nothing is logged.
Atlas* Atlas_readAtlas(const char* data, int length, const char* imagesDir);
// Null (with a log line naming the file and the reason) when the file cannot be read or is malformed.
Atlas* Atlas_readAtlasFile(const char* path);
void Atlas_dispose(Atlas* self);
AtlasRegion* Atlas_findRegion(const Atlas* self, const char* name);

// Engine hooks: make the page's texture (renderer object, width, height) and release it. A page
// left with a width or height of 0 fails the atlas.
void AtlasPage_createTexture(AtlasPage* self, const char* path);
void AtlasPage_disposeTexture(AtlasPage* self);

using AtlasPageCreateTextureFunc = void (*)(AtlasPage* self, const char* path);
using AtlasPageDisposeTextureFunc = void (*)(AtlasPage* self);
// Replaces the page texture hooks (null restores the engine's); lets atlases be read without GL.
void AtlasPage_setTextureFunctions(AtlasPageCreateTextureFunc create, AtlasPageDisposeTextureFunc dispose);

}  // namespace extension
}  // namespace tarra
