// Sprite costs: reading a 500-frame sheet (property-list parse plus frame creation, no texture),
// and the per-frame work of a moving batched sprite (transform plus quad write into the atlas).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <string>

#include "HeadlessGL.h"
#include "base/CCPoolManager.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureAtlas.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteBatchNode.h"
#include "sprites/CCSpriteFrameCache.h"

namespace {

using namespace tarra;

// A format-2 sheet of `count` 8x8 frames over a 64x64 texture, every fifth one rotated.
std::string writeSheet(int count) {
    // The header opens the root dict and the frames dict that each entry below is appended to; the
    // tail closes both after the metadata.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
        "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    // One entry fits in 512 bytes; snprintf truncates rather than overruns if an entry grows
    // longer.
    char entry[512];
    for (int i = 0; i < count; ++i) {
        // Frames tile an 8-by-8 grid of 8-pixel cells, with x advancing every frame and y every
        // eight, so frame 9 sits at {8,8} and frame 64 wraps back to {0,0}; frames 0, 5, 10 and so
        // on are rotated.
        std::snprintf(entry, sizeof(entry),
                      "<key>frame_%03d.png</key><dict><key>frame</key><string>{{%d,%d},{8,8}}</string>"
                      "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string>"
                      "<key>rotated</key>%s</dict>\n",
                      i, (i % 8) * 8, (i / 8 % 8) * 8, i % 5 == 0 ? "<true/>" : "<false/>");
        text += entry;
    }
    text +=
        "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer></dict>\n</dict>\n</plist>\n";
    // The process id keeps concurrent runs apart; the path is returned even when the file could
    // not be opened.
    const std::string path = "/tmp/tarra_bench_sheet_" + std::to_string(getpid()) + ".plist";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

void BM_LoadSheet500Frames(benchmark::State& state) {
    const std::string path = writeSheet(500);
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (auto _ : state) {
        // The cast picks the overload that takes a texture, so only the property list is parsed
        // and the frames are built.
        cache->addSpriteFramesWithFile(path.c_str(), static_cast<CCTexture2D*>(nullptr));
        // The check for the last frame and the emptying of the cache run untimed, so every timed
        // iteration starts with no frames cached.
        state.PauseTiming();
        if (!cache->spriteFrameByName("frame_499.png")) state.SkipWithError("sheet not read");
        cache->removeSpriteFrames();
        state.ResumeTiming();
    }
    // The sheet file is deleted once all iterations have run.
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadSheet500Frames)->Unit(benchmark::kMillisecond);

void BM_MovingBatchedSpriteUpdate(benchmark::State& state) {
    tarra_test::HeadlessGL* gl = tarra_test::HeadlessGL::shared();
    if (!gl) {
        state.SkipWithError("no headless GL context");
        return;
    }
    // The pushed pool collects the objects autoreleased during setup and is popped at the end.
    CCPoolManager::sharedPoolManager()->push();
    const unsigned char white[4] = {255, 255, 255, 255};
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
    CCSpriteBatchNode* batch = new CCSpriteBatchNode();
    batch->initWithTexture(texture, 0);
    CCSprite* sprite = CCSprite::createWithTexture(texture, CCRect(0, 0, 1, 1));
    sprite->setRotation(30);
    sprite->setScale(2);
    // As a child of the batch, the sprite writes its quad into the batch's atlas when it updates
    // its transform.
    batch->addChild(sprite);

    float x = 0;
    for (auto _ : state) {
        // The position changes by half a pixel on every iteration, so each updateTransform works
        // from a moved sprite.
        x += 0.5f;
        sprite->setPosition(CCPoint(x, 10));
        sprite->updateTransform();
    }
    // Reading the first quad after the loop keeps the writes into the atlas from being optimised
    // away.
    benchmark::DoNotOptimize(batch->getTextureAtlas()->getQuads()[0]);

    batch->release();
    texture->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_MovingBatchedSpriteUpdate);

}  // namespace
