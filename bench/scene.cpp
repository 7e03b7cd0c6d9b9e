// Scene-graph frame cost: visiting a tree of plain nodes (transforms and ordering only, no GL
// draws), and the heap allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "base/CCPoolManager.h"
#include "math/GL/matrix.h"
#include "scene/CCNode.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation of the process, so that a frame's allocations can be reported. The
// replacements pair malloc with free, which GCC cannot see through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using tarra::CCNode;
using tarra::CCPoint;
using tarra::CCSize;

// A root with `branches` children whose leaves bring the tree to exactly `total` nodes.
CCNode* buildTree(int total, int branches) {
    CCNode* root = new CCNode();
    const int leaves = total - 1 - branches;
    for (int i = 0; i < branches; ++i) {
        const int leavesPerBranch = leaves / branches + (i < leaves % branches ? 1 : 0);
        CCNode* branch = CCNode::create();
        branch->setPosition(CCPoint(i * 3.0f, i * 2.0f));
        branch->setRotation(static_cast<float>(i % 7));
        root->addChild(branch, i % 3 - 1);
        for (int j = 0; j < leavesPerBranch; ++j) {
            CCNode* leaf = CCNode::create();
            leaf->setContentSize(CCSize(8, 8));
            leaf->setAnchorPoint(CCPoint(0.5f, 0.5f));
            leaf->setPosition(CCPoint(static_cast<float>(j), static_cast<float>(-j)));
            leaf->setScale(1.0f + (j % 4) * 0.25f);
            branch->addChild(leaf, j % 5 - 2);
        }
    }
    tarra::CCPoolManager::sharedPoolManager()->pop();
    return root;
}

int countNodes(CCNode* node) {
    int n = 1;
    for (unsigned int i = 0; i < node->getChildrenCount(); ++i) {
        n += countNodes(static_cast<CCNode*>(node->getChildren()->objectAtIndex(i)));
    }
    return n;
}

void touchAll(CCNode* node, float t) {
    node->setPosition(CCPoint(node->getPositionX() + t, node->getPositionY()));
    for (unsigned int i = 0; i < node->getChildrenCount(); ++i) {
        touchAll(static_cast<CCNode*>(node->getChildren()->objectAtIndex(i)), t);
    }
}

void reportPerNode(benchmark::State& state, int nodes, long allocations) {
    state.counters["nodes"] = nodes;
    // Seconds per node, printed with its SI prefix (n for nanoseconds).
    state.counters["time_per_node"] =
        benchmark::Counter(static_cast<double>(nodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Every transform clean: the steady frame of a still scene.
void BM_VisitClean(benchmark::State& state) {
    CCNode* root = buildTree(static_cast<int>(state.range(0)), 100);
    const int nodes = countNodes(root);
    root->visit();  // first frame sorts and builds every cached transform
    const long before = g_allocations.load();
    for (auto _ : state) root->visit();
    reportPerNode(state, nodes, g_allocations.load() - before);
    root->release();
}
BENCHMARK(BM_VisitClean)->Arg(1000)->Arg(10000)->Arg(20000);

// Every node moved before each frame: every transform and inverse is rebuilt.
void BM_VisitAllDirty(benchmark::State& state) {
    CCNode* root = buildTree(static_cast<int>(state.range(0)), 100);
    const int nodes = countNodes(root);
    root->visit();
    const long before = g_allocations.load();
    float t = 0.0f;
    for (auto _ : state) {
        t = -t + 0.5f;
        touchAll(root, t);
        root->visit();
    }
    reportPerNode(state, nodes, g_allocations.load() - before);
    root->release();
}
BENCHMARK(BM_VisitAllDirty)->Arg(10000);

}  // namespace
