// Level load cost: reading a game map (XML walk, base64, inflate, objects) and building its tiled
// map node (tile layers with one quad per non-empty cell, texture cached after the first load),
// plus drawing the whole map once, as a frame of a level does (no culling).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "HeadlessGL.h"
#include "base/CCArray.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "platform/CCFileUtils.h"
#include "renderer/ccGLStateCache.h"
#include "tilemap/CCTMXMapInfo.h"
#include "tilemap/CCTMXTiledMap.h"

namespace {

using namespace tarra;

// map1 is a wide level (408 x 10 cells, two layers, six object groups).
std::string gameMap() {
    const char* root = std::getenv("TARRA_RESOURCE_ROOT");
    const std::string source = __FILE__;
    const std::string folder = root ? root : source.substr(0, source.find_last_of('/')) + "/../resources";
    return folder + "/tmx/map1.tmx";
}

bool makeGLCurrent(benchmark::State& state) {
    tarra_test::HeadlessGL* gl = tarra_test::HeadlessGL::shared();
    if (!gl || !gl->makeCurrent()) {
        state.SkipWithError("no headless GL context");
        return false;
    }
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    ccGLInvalidateStateCache();
    return true;
}

void BM_ReadGameMapInfo(benchmark::State& state) {
    const std::string path = gameMap();
    for (auto _ : state) {
        CCPoolManager::sharedPoolManager()->push();
        CCTMXMapInfo* info = CCTMXMapInfo::createWithTMXFile(path.c_str());
        if (!info || info->getLayers()->count() != 2) state.SkipWithError("map not read");
        benchmark::DoNotOptimize(info);
        CCPoolManager::sharedPoolManager()->pop();
    }
}
BENCHMARK(BM_ReadGameMapInfo)->Unit(benchmark::kMillisecond);

void BM_LoadGameMap(benchmark::State& state) {
    if (!makeGLCurrent(state)) return;
    const std::string path = gameMap();
    for (auto _ : state) {
        CCPoolManager::sharedPoolManager()->push();
        CCTMXTiledMap* map = CCTMXTiledMap::create(path.c_str());
        if (!map || map->getChildrenCount() != 2) state.SkipWithError("map not built");
        benchmark::DoNotOptimize(map);
        CCPoolManager::sharedPoolManager()->pop();
    }
}
BENCHMARK(BM_LoadGameMap)->Unit(benchmark::kMillisecond);

void BM_DrawGameMap(benchmark::State& state) {
    if (!makeGLCurrent(state)) return;
    CCPoolManager::sharedPoolManager()->push();
    CCTMXTiledMap* map = CCTMXTiledMap::create(gameMap().c_str());
    if (!map) {
        state.SkipWithError("map not built");
        CCPoolManager::sharedPoolManager()->pop();
        return;
    }
    map->setScale(2.0f);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        map->visit();
        glFinish();
    }
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_DrawGameMap)->Unit(benchmark::kMillisecond);

}  // namespace
