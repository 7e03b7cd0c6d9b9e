// Per-frame costs of the scheduler and the action manager, with the heap allocations of a steady
// frame counted (they must be zero).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "actions/CCActionInterval.h"
#include "actions/CCActionManager.h"
#include "actions/CCSpeed.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCPoolManager.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "scene/CCNode.h"

#include "AllocationCounter.h"

using bench_alloc::g_allocations;

namespace {

using namespace tarra;

class Counter : public CCObject {
public:
    void update(float dt) override { total += dt; }
    void tick(float elapsed) { total += elapsed; }
    float total = 0.0f;
};

// A never-ending interval action that does a little work per step, like a frame animation.
class Spin : public CCActionInterval {
public:
    void update(float t) override { last = t; }
    float last = 0.0f;
};

// Reports the cost per item and the allocations per frame of a timed loop.
void report(benchmark::State& state, int64_t items, unsigned long allocations) {
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["ns_per_item"] =
        benchmark::Counter(static_cast<double>(items) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Times scheduler ticks over `targets` counters, each registered by `schedule`.
template <typename Schedule>
void runScheduler(benchmark::State& state, Schedule schedule) {
    const int targets = static_cast<int>(state.range(0));
    CCPoolManager::sharedPoolManager()->push();
    auto* scheduler = new CCScheduler();
    std::vector<Counter*> objects;
    for (int i = 0; i < targets; ++i) {
        objects.push_back(new Counter());
        schedule(scheduler, objects.back(), i);
    }
    scheduler->update(0.0f);  // arms the timers

    const unsigned long before = g_allocations.load();
    for (auto _ : state) scheduler->update(0.016f);
    report(state, targets, g_allocations.load() - before);

    scheduler->release();
    for (Counter* c : objects) c->release();
    CCPoolManager::sharedPoolManager()->pop();
}

void BM_SchedulerPerFrameUpdates(benchmark::State& state) {
    // Spread over the three lists, as nodes, particles and the action manager are.
    runScheduler(state, [](CCScheduler* scheduler, Counter* target, int i) {
        scheduler->scheduleUpdateForTarget(target, (i % 3) - 1, false);
    });
}
BENCHMARK(BM_SchedulerPerFrameUpdates)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SchedulerTimers(benchmark::State& state) {
    runScheduler(state, [](CCScheduler* scheduler, Counter* target, int) {
        scheduler->scheduleSelector(schedule_selector(Counter::tick), target, 0.05f, false);
    });
}
BENCHMARK(BM_SchedulerTimers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The game's looping animations: a speed action around an endless interval action on every node.
void BM_ActionManagerStep(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    CCDirector::sharedDirector();
    CCPoolManager::sharedPoolManager()->push();
    auto* manager = new CCActionManager();
    std::vector<CCNode*> targets;
    for (int i = 0; i < nodes; ++i) {
        targets.push_back(new CCNode());
        auto* spin = new Spin();
        spin->initWithDuration(1e9f);
        auto* speed = CCSpeed::create(spin, 2.0f);
        spin->release();
        manager->addAction(speed, targets.back(), false);
    }
    CCPoolManager::sharedPoolManager()->getCurrentPool()->clear();
    manager->update(0.016f);

    const unsigned long before = g_allocations.load();
    for (auto _ : state) manager->update(0.016f);
    report(state, nodes, g_allocations.load() - before);

    manager->release();
    for (CCNode* n : targets) n->release();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_ActionManagerStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
