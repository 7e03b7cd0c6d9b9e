// Label and batch costs per frame: a batch node of moving sprites (sort, quad rewrite, upload and
// one draw), a HUD counter in the game's bitmap font changing its text every frame, and the
// layout of a wrapped 200-glyph text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "HeadlessGL.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "labels/CCBMFontConfiguration.h"
#include "labels/CCLabelBMFont.h"
#include "renderer/CCTexture2D.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteBatchNode.h"

namespace {

using namespace tarra;

// The resource directory macro has to expand to a string literal, because it is joined to the
// font's relative path at compile time.
constexpr const char* kGameFont = TARRA_RESOURCES_DIR "/fonts/arial-unicode-26.fnt";

// The headless context, with the GL limits the texture loader checks against.
bool haveGL(benchmark::State& state) {
    if (!tarra_test::HeadlessGL::shared()) {
        state.SkipWithError("no headless GL context");
        return false;
    }
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    return true;
}

void BM_BatchVisitMovingSprites(benchmark::State& state) {
    if (!haveGL(state)) return;
    // Objects autoreleased while the benchmark sets up are held by this pushed pool until the
    // matching pop at the end.
    CCPoolManager::sharedPoolManager()->push();
    const unsigned char white[4] = {255, 255, 255, 255};
    auto* texture = new CCTexture2D();
    // A single white texel shared by every sprite, so all of them can be children of one batch on
    // this texture.
    texture->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture);
    const int n = static_cast<int>(state.range(0));
    // The z orders cycle through 0 to 6, so the children sit on seven interleaved z levels instead
    // of arriving in z order.
    for (int i = 0; i < n; ++i) batch->addChild(CCSprite::createWithTexture(texture), i % 7);
    CCArray* children = batch->getChildren();

    float t = 0;
    for (auto _ : state) {
        // Since t grows by one each iteration, every sprite gets a new position on every frame.
        t += 1.0f;
        for (int i = 0; i < n; ++i) {
            // Sprite i goes to (t + i, i % 640); for example, sprite 641 on the third frame goes
            // to (644, 1).
            static_cast<CCNode*>(children->objectAtIndex(unsigned(i)))
                ->setPosition(CCPoint(t + i, float(i % 640)));
        }
        batch->visit();
    }
    // One item is one sprite moved and drawn.
    state.SetItemsProcessed(state.iterations() * n);
    texture->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_BatchVisitMovingSprites)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_HUDCounterSetString(benchmark::State& state) {
    if (!haveGL(state)) return;
    CCPoolManager::sharedPoolManager()->push();
    // create returns null if the font cannot be loaded, and that case is handled just below.
    CCLabelBMFont* label = CCLabelBMFont::create("Coins: 0000", kGameFont);
    if (!label) {
        state.SkipWithError("game font cannot be loaded");
        CCPoolManager::sharedPoolManager()->pop();
        return;
    }
    char text[32];
    int counter = 0;
    for (auto _ : state) {
        // Wrapping the counter at 10000 keeps four digits, so the text is always 11 characters
        // long (for example, Coins: 0042).
        std::snprintf(text, sizeof(text), "Coins: %04d", counter++ % 10000);
        label->setString(text);
    }
    CCPoolManager::sharedPoolManager()->pop();
    // This drops the parsed font configuration from its cache once the label has been released.
    FNTConfigRemoveCache();
}
BENCHMARK(BM_HUDCounterSetString);

void BM_WrappedLayout200Glyphs(benchmark::State& state) {
    if (!haveGL(state)) return;
    CCPoolManager::sharedPoolManager()->push();
    std::string text;
    while (text.size() < 200) text += "Tarravel level done ";
    // The phrase is 20 characters long, so ten copies make exactly 200 characters, trailing space
    // included.
    text.resize(200);
    // The text wraps at a width of 210 and is centred on each line.
    CCLabelBMFont* label = CCLabelBMFont::create(text.c_str(), kGameFont, 210, kCCTextAlignmentCenter);
    if (!label) {
        state.SkipWithError("game font cannot be loaded");
        CCPoolManager::sharedPoolManager()->pop();
        return;
    }
    // The layout is redone for the same text on every iteration.
    for (auto _ : state) label->updateLabel();
    CCPoolManager::sharedPoolManager()->pop();
    FNTConfigRemoveCache();
}
BENCHMARK(BM_WrappedLayout200Glyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
