/*
 * Random helpers for the tile effects, all drawing from rand(). One jitters tile corners, and the
 * others shuffle an index array in place or build one from 0 up and shuffle it, seeding first when
 * asked.
 */
#include "effects/ccTileRandom.h"

#include <cstdlib>
#include <utility>

namespace tarra {

namespace {
// rand() % (2 x range) lies in 0 to 2 x range - 1, so with range 3 the offset lies in -3 to 2.
float randomOffset(int range) { return float(rand() % (range * 2) - range); }
}  // namespace

void ccShakeTileQuad(ccTileQuad* quad, int range, bool alsoZ) {
    if (range < 1) return;
    ccVertex3F* corners[4] = {&quad->bl, &quad->br, &quad->tl, &quad->tr};
    for (ccVertex3F* c : corners) c->x += randomOffset(range);
    for (ccVertex3F* c : corners) c->y += randomOffset(range);
    if (!alsoZ) return;
    for (ccVertex3F* c : corners) c->z += randomOffset(range);
}

void ccShuffleTileOrder(unsigned int* array, unsigned int n) {
    for (int k = int(n) - 1; k >= 0; --k) {
        // Index k swaps with one picked among 0 to k. An n of 0 makes k start at -1, so nothing is
        // drawn.
        const unsigned int m = unsigned(rand()) % unsigned(k + 1);
        std::swap(array[k], array[m]);
    }
}

std::vector<unsigned int> ccShuffledTileOrder(unsigned int seed, unsigned int count) {
    // A given seed gives the same order on every run that draws nothing else in between.
    if (seed != kCCTileSeedUnchanged) srand(seed);
    std::vector<unsigned int> order(count);
    for (unsigned int k = 0; k < count; ++k) order[k] = k;
    if (count > 0) ccShuffleTileOrder(order.data(), count);
    return order;
}

}  // namespace tarra
