// The random parts shared by the tile effects, drawn from the process-wide rand().
#pragma once

#include <vector>

#include "effects/CCTiledGrid3D.h"

namespace tarra {

// The seed that leaves the generator as it is.
constexpr unsigned int kCCTileSeedUnchanged = 0xFFFFFFFFu;

// Moves every corner of the quad by an offset from -range to range - 1: x of the four corners,
// then y, then z when asked. A range below 1 leaves the quad alone and draws no numbers.
void ccShakeTileQuad(ccTileQuad* quad, int range, bool alsoZ);

// Shuffles n entries in place: from the last entry down, each swaps with one at or below it.
void ccShuffleTileOrder(unsigned int* array, unsigned int n);

// 0 ... count - 1 shuffled, after seeding the generator unless the seed says not to.
std::vector<unsigned int> ccShuffledTileOrder(unsigned int seed, unsigned int count);

}  // namespace tarra
