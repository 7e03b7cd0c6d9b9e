// Particle costs per frame: the step of a preset fire (emission, integration, ageing and a quad
// write per live particle) plus the upload of its vertex buffer, at the game's 250 particles and
// at larger pools, once the pool has reached its steady number of live particles.
#include <benchmark/benchmark.h>

#include "HeadlessGL.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "particles/CCParticleFire.h"

namespace {

using namespace tarra;

constexpr float kFrame = 1.0f / 60;

void BM_FireUpdateAndUpload(benchmark::State& state) {
    if (!tarra_test::HeadlessGL::shared()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCPoolManager::sharedPoolManager()->push();
    CCParticleFire* fire = CCParticleFire::create(static_cast<unsigned int>(state.range(0)));
    fire->retain();
    if (!fire->getTexture()) state.SkipWithError("no texture");
    // Four seconds: longer than any particle lives, so births and deaths balance.
    for (int i = 0; i < 240; ++i) fire->update(kFrame);

    for (auto _ : state) fire->update(kFrame);  // postStep uploads the whole vertex buffer
    state.counters["live"] = fire->getParticleCount();
    state.SetItemsProcessed(state.iterations() * int64_t(fire->getParticleCount()));

    fire->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_FireUpdateAndUpload)->Arg(250)->Arg(1500)->Arg(16384);

}  // namespace
