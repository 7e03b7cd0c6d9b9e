// A level's frame drawn on llvmpipe through a headless context: the whole main loop (game update,
// HUD, scene visit) with the view sweeping along the level at about running speed, the player held
// high above the running band so that nothing ends the level. The counters give the draw calls
// per frame from the engine's own draw counter: the mean and the most of any frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdlib>

#include "DataManager.h"
#include "Game.h"
#include "GameObject.h"
#include "HeadlessGL.h"
#include "LevelMaps.h"
#include "Player.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "renderer/CCGL.h"
#include "renderer/ccGLStateCache.h"

namespace {

using namespace tarra;

constexpr int kLevelDoneTag = 17;
constexpr float kStride = 13.0f;  // points per frame: 400 points per real second at 30 frames

float levelEndX() {
    for (b2Body* b = tarravel::Game::GetPhysicsWorld()->GetBodyList(); b; b = b->GetNext()) {
        tarravel::GameObject* object = tarravel::GameObject::FromBody(b);
        if (object && object->getTag() == kLevelDoneTag) return b->GetPosition().x * 32;
    }
    return 0;
}

void placePlayer(float x) {
    b2Body* body = tarravel::Player::GetBody();
    body->SetTransform(b2Vec2(x / 32, 600.0f / 32), 0);
    body->SetLinearVelocity(b2Vec2(0, 0));
}

void BM_LevelFrame(benchmark::State& state, const char* map) {
    // The game's own resources, and no sound device.
    setenv("TARRA_RESOURCE_ROOT", TARRA_RESOURCES_DIR, 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    tarra_test::HeadlessGL* gl = tarra_test::HeadlessGL::shared();
    if (!gl || !gl->makeCurrent()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    CCPoolManager::sharedPoolManager()->push();
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    ccGLInvalidateStateCache();
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(1136, 640, kResolutionNoBorder);
    director->setOpenGLView(view);
    tarravel::DataManager::Get()->LoadSpriteSheets();
    tarravel::LevelMaps::Fill();

    director->runWithScene(tarravel::Game::CreateScene(map, 1));
    for (int i = 0; i < 30; ++i) director->mainLoop();  // landed and running
    const float end = levelEndX() - 1200;               // wraps well before the level end

    float x = 0;
    unsigned long long draws = 0;
    unsigned int most = 0;
    for (auto _ : state) {
        placePlayer(x);
        x = x + kStride < end ? x + kStride : 0;
        g_uNumberOfDraws = 0;
        director->mainLoop();
        glFinish();
        draws += g_uNumberOfDraws;
        most = std::max(most, g_uNumberOfDraws);
    }
    state.counters["draws"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
    state.counters["most_draws"] = most;
    if (tarravel::Game::GetDieCounter() != 0) state.SkipWithError("the player died: not a steady level");

    g_uNumberOfDraws = 0;
    director->end();
    director->mainLoop();
    if (CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller()) caller->end();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK_CAPTURE(BM_LevelFrame, map1, "tmx/map1.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrame, map19, "tmx/map19.tmx")->Unit(benchmark::kMillisecond);

}  // namespace
