// Costs of the object model on the hot paths: retain/release, autorelease plus the frame drain,
// and dictionary lookups by text key.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/CCAutoreleasePool.h"
#include "base/CCDictionary.h"
#include "base/CCObject.h"
#include "base/CCPoolManager.h"
#include "base/CCString.h"

#include "AllocationCounter.h"

using bench_alloc::g_allocations;

namespace {

using namespace tarra;

unsigned long allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Seconds per item as a counter, so the table shows the cost of one object or one lookup.
benchmark::Counter perItem(double itemsPerIteration) {
    return benchmark::Counter(itemsPerIteration,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RetainRelease(benchmark::State& state) {
    CCObject* o = new CCObject();
    for (auto _ : state) {
        o->retain();
        benchmark::DoNotOptimize(o);
        o->release();
        benchmark::ClobberMemory();
    }
    o->release();
}
BENCHMARK(BM_RetainRelease);

// Objects that outlive the drain (retained elsewhere): autorelease each, then drain the pool as
// the director does after a frame. The drain must not allocate.
void BM_AutoreleaseDrain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CCPoolManager::purgePoolManager();
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    manager->push();
    std::vector<CCObject*> objs;
    for (int i = 0; i < n; ++i) objs.push_back(new CCObject());
    unsigned long drainAllocs = 0;
    for (auto _ : state) {
        for (CCObject* o : objs) {
            o->retain();
            o->autorelease();
        }
        const unsigned long before = allocations();
        manager->pop();
        drainAllocs += allocations() - before;
    }
    for (CCObject* o : objs) o->release();
    CCPoolManager::purgePoolManager();
    state.counters["per_object"] = perItem(n);
    state.counters["drain_allocs"] =
        benchmark::Counter(static_cast<double>(drainAllocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoreleaseDrain)->Arg(100)->Arg(1000)->Arg(10000);

// The usual frame: objects created, autoreleased and destroyed by the drain. The drain itself
// only frees.
void BM_CreateAutoreleaseDrain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CCPoolManager::purgePoolManager();
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    manager->push();
    unsigned long createAllocs = 0;
    unsigned long drainAllocs = 0;
    for (auto _ : state) {
        const unsigned long start = allocations();
        for (int i = 0; i < n; ++i) (new CCObject())->autorelease();
        const unsigned long before = allocations();
        manager->pop();
        createAllocs += before - start;
        drainAllocs += allocations() - before;
    }
    CCPoolManager::purgePoolManager();
    state.counters["per_object"] = perItem(n);
    // One per object: shows the counter sees the allocations it should.
    state.counters["create_allocs"] =
        benchmark::Counter(static_cast<double>(createAllocs), benchmark::Counter::kAvgIterations);
    state.counters["drain_allocs"] =
        benchmark::Counter(static_cast<double>(drainAllocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CreateAutoreleaseDrain)->Arg(1000);

// Lookup among 1,000 text keys shaped like sprite-frame names, hitting every key in turn.
void BM_DictionaryLookup(benchmark::State& state) {
    const int n = 1000;
    CCDictionary* dict = new CCDictionary();
    std::vector<std::string> keys;
    CCObject* value = new CCObject();
    for (int i = 0; i < n; ++i) {
        char key[48];
        std::snprintf(key, sizeof(key), "level_objects/coin_frame_%04d.png", i);
        keys.emplace_back(key);
        dict->setObject(value, keys.back());
    }
    std::vector<const char*> probes;
    for (const std::string& k : keys) probes.push_back(k.c_str());
    size_t i = 0;
    const unsigned long before = allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict->objectForKey(probes[i]));
        if (++i == probes.size()) i = 0;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations() - before), benchmark::Counter::kAvgIterations);
    dict->release();
    value->release();
    CCPoolManager::purgePoolManager();
}
BENCHMARK(BM_DictionaryLookup);

}  // namespace
