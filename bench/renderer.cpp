// Renderer hot paths: PNG decoding against libpng's own read, atlas uploads of dirty quads, and the
// per-draw setup (program, built-in uniforms, cached state).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "HeadlessGL.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "math/GL/matrix.h"
#include "platform/CCImage.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/ccGLStateCache.h"

using namespace tarra;

namespace {

using Bytes = std::vector<unsigned char>;

// A 1024 x 1024 RGBA sprite-sheet-like image: smooth colour, varying alpha, transparent gaps.
const Bytes& samplePng() {
    static const Bytes png = [] {
        const int w = 1024, h = 1024;
        Bytes rgba(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &rgba[(size_t(y) * w + x) * 4];
                const bool gap = ((x / 64) + (y / 64)) % 3 == 0;
                p[0] = (unsigned char)(x * 255 / w);
                p[1] = (unsigned char)(y * 255 / h);
                p[2] = (unsigned char)((x ^ y) & 0xFF);
                p[3] = gap ? 0 : (unsigned char)(128 + (x + y) % 128);
            }
        }
        Bytes out;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep data, png_size_t n) {
                auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
                o->insert(o->end(), data, data + n);
            },
            nullptr);
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) png_write_row(png, &rgba[size_t(y) * w * 4]);
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return out;
    }();
    return png;
}

// libpng's own read of the same bytes into RGBA8888 rows, the baseline for the engine's decoder.
void LibpngRead(benchmark::State& state) {
    const Bytes& data = samplePng();
    for (auto _ : state) {
        struct Source {
            const Bytes* bytes;
            size_t offset;
        } src{&data, 8};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_read_fn(png, &src, [](png_structp p, png_bytep out, png_size_t n) {
            auto* s = static_cast<Source*>(png_get_io_ptr(p));
            std::memcpy(out, s->bytes->data() + s->offset, n);
            s->offset += n;
        });
        png_set_sig_bytes(png, 8);
        png_read_info(png, info);
        png_read_update_info(png, info);
        const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
        auto* pixels = new unsigned char[size_t(w) * h * 4];
        std::vector<png_bytep> rows(h);
        for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels + size_t(y) * w * 4;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels);
        delete[] pixels;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 4);
}
BENCHMARK(LibpngRead)->Unit(benchmark::kMillisecond);

// The engine's decode of the same file, premultiplication included.
void CCImagePngDecode(benchmark::State& state) {
    const Bytes& data = samplePng();
    for (auto _ : state) {
        CCImage* image = new CCImage();
        if (!image->initWithImageData(data.data(), int(data.size()), CCImage::kFmtPng))
            state.SkipWithError("decode");
        benchmark::DoNotOptimize(image->getData());
        image->release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 4);
}
BENCHMARK(CCImagePngDecode)->Unit(benchmark::kMillisecond);

// The GL context and the engine state the GL benchmarks share.
bool glReady() {
    static const bool ready = [] {
        if (!tarra_test::HeadlessGL::shared()) return false;
        CCPoolManager::sharedPoolManager()->push();
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        CCShaderCache::sharedShaderCache();
        return true;
    }();
    return ready;
}

CCTexture2D* whiteTexture() {
    static CCTexture2D* texture = [] {
        const unsigned char white[4] = {255, 255, 255, 255};
        auto* t = new CCTexture2D();
        t->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
        return t;
    }();
    return texture;
}

// Every quad changed since the last frame: the whole array goes up once, then one draw call.
void AtlasUploadDirtyQuads(benchmark::State& state) {
    if (!glReady()) return state.SkipWithError("no headless GL");
    const unsigned n = unsigned(state.range(0));
    CCTextureAtlas* atlas = new CCTextureAtlas();
    atlas->initWithTexture(whiteTexture(), n);
    atlas->increaseTotalQuadsWith(n);  // zero-sized quads: the cost measured is the upload
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
    program->use();
    program->setUniformsForBuiltins();
    for (auto _ : state) {
        atlas->setDirty(true);
        atlas->drawQuads();
    }
    glFinish();
    atlas->release();
}
BENCHMARK(AtlasUploadDirtyQuads)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The upload alone: all quads go up (the last one is drawn), so the software GL's vertex work
// for 10,000 quads stays out of the figure.
void AtlasUploadOnly(benchmark::State& state) {
    if (!glReady()) return state.SkipWithError("no headless GL");
    const unsigned n = unsigned(state.range(0));
    CCTextureAtlas* atlas = new CCTextureAtlas();
    atlas->initWithTexture(whiteTexture(), n);
    atlas->increaseTotalQuadsWith(n);
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
    program->use();
    program->setUniformsForBuiltins();
    for (auto _ : state) {
        atlas->setDirty(true);
        atlas->drawNumberOfQuads(1, n - 1);
    }
    glFinish();
    atlas->release();
}
BENCHMARK(AtlasUploadOnly)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What every node draw does before its GL draw call, with nothing changed since the last draw.
void DrawSetupCached(benchmark::State& state) {
    if (!glReady()) return state.SkipWithError("no headless GL");
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
    const GLuint texture = whiteTexture()->getName();
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    kmGLTranslatef(10, 20, 0);
    for (auto _ : state) {
        ccGLEnable(CC_GL_BLEND);
        program->use();
        program->setUniformsForBuiltins();
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
        ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ccGLBindTexture2D(texture);
    }
}
BENCHMARK(DrawSetupCached)->Unit(benchmark::kNanosecond);

}  // namespace
