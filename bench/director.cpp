// The director's whole frame (main loop: time step, scheduler, scene visit, pool drain) for a
// scene of 1,000 nodes: the engine's CPU cost with no GL context current (GL calls reach no
// driver), and the whole frame drawn on llvmpipe through a headless context, finished with
// glFinish so the driver's work is counted.
#include <benchmark/benchmark.h>

#include "HeadlessGL.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "platform/linux/CCEGLView.h"
#include "renderer/CCGL.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTextureCache.h"
#include "scene/CCLayer.h"
#include "scene/CCLayerColor.h"
#include "scene/CCLayerGradient.h"
#include "scene/CCScene.h"

namespace {

using namespace tarra;

constexpr int kNodes = 1000;

// A node that turns a little every frame through its own per-frame update, so that the
// scheduler runs 1,000 updates and every transform is rebuilt.
class Spinner : public CCNode {
public:
    void update(float dt) override { setRotation(getRotation() + 30.0f * dt + 0.01f); }
};

// One scene, 9 layers and 990 nodes: 1,000 nodes. When `drawn`, a gradient background takes the
// place of one node and every tenth node is a small colour layer: about 100 draw calls.
CCScene* buildScene(bool drawn, bool spinning) {
    CCScene* scene = CCScene::create();
    if (drawn) scene->addChild(CCLayerGradient::create(ccc4(40, 40, 90, 255), ccc4(0, 0, 0, 255)), -1);
    for (int l = 0; l < 9; ++l) {
        CCLayer* layer = CCLayer::create();
        scene->addChild(layer, l);
        for (int i = (drawn && l == 0) ? 1 : 0; i < 110; ++i) {
            CCNode* node = nullptr;
            if (drawn && i % 10 == 0) {
                node = CCLayerColor::create(
                    ccc4(static_cast<GLubyte>(28 * l), 200, static_cast<GLubyte>(2 * i), 200), 20, 20);
            } else if (spinning) {
                node = new Spinner();
                node->init();
                node->autorelease();
                node->scheduleUpdate();
            } else {
                node = CCNode::create();
            }
            node->setPosition(CCPoint(static_cast<float>(100 * l + i), static_cast<float>(6 * i)));
            layer->addChild(node, i % 3);
        }
    }
    return scene;
}

void frames(benchmark::State& state, bool withGL, bool spinning) {
    tarra_test::HeadlessGL* gl = nullptr;
    if (withGL) {
        gl = tarra_test::HeadlessGL::shared();
        if (!gl) {
            state.SkipWithError("no headless GL context");
            return;
        }
        gl->makeCurrent();
    }
    CCDirector* director = CCDirector::sharedDirector();
    if (withGL) {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(1136, 640);
        director->setOpenGLView(view);
    }
    director->runWithScene(buildScene(withGL, spinning));
    for (int i = 0; i < 3; ++i) director->mainLoop();  // enter the scene, build every transform

    for (auto _ : state) {
        director->mainLoop();
        if (withGL) glFinish();
    }
    state.counters["nodes"] = kNodes;

    director->end();
    director->mainLoop();
}

void BM_DirectorFrameCpuStill(benchmark::State& state) { frames(state, false, false); }
BENCHMARK(BM_DirectorFrameCpuStill)->Unit(benchmark::kMicrosecond);

void BM_DirectorFrameCpuSpinning(benchmark::State& state) { frames(state, false, true); }
BENCHMARK(BM_DirectorFrameCpuSpinning)->Unit(benchmark::kMicrosecond);

void BM_DirectorFrameLlvmpipe(benchmark::State& state) { frames(state, true, true); }
BENCHMARK(BM_DirectorFrameLlvmpipe)->Unit(benchmark::kMillisecond);

}  // namespace
