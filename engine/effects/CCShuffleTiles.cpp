/*
 * Shuffles tiles. start builds a shuffled order of tile numbers from the seed, and for each tile
 * the delta, in tiles, from its place to the place its order entry names. Each update moves every
 * tile from its rest quad by delta times time, converted to whole pixels. The tile list and its
 * count are filled only when the target has a grid this action works on; otherwise update does
 * nothing.
 */
#include "effects/CCShuffleTiles.h"

#include <initializer_list>

#include "effects/ccTileRandom.h"
#include "scene/ccCreate.h"

namespace tarra {

CCShuffleTiles* CCShuffleTiles::create(float duration, const CCSize& gridSize, unsigned int seed) {
    return ccAutoreleaseIfInitialised(new CCShuffleTiles(), [&](CCShuffleTiles* action) {
        return action->initWithDuration(duration, gridSize, seed);
    });
}

bool CCShuffleTiles::initWithDuration(float duration, const CCSize& gridSize, unsigned int seed) {
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
    m_nSeed = seed;
    m_pTilesOrder.clear();
    m_pTiles.clear();
    return true;
}

CCObject* CCShuffleTiles::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCShuffleTiles, CCTiledGrid3DAction>(this, zone);
    copy->initWithDuration(m_fDuration, m_sGridSize, m_nSeed);
    return copy;
}

void CCShuffleTiles::shuffleOrder(unsigned int* array, unsigned int n) { ccShuffleTileOrder(array, n); }

CCSize CCShuffleTiles::tileDelta(const CCSize& pos) {
    const auto height = unsigned(m_sGridSize.height);
    // The tile number follows the tiled grid's column-major order, x * H + y, and the order entry
    // is decoded the same way. For example, with H = 3, pos (1, 2) is 5; if its entry is 7, the
    // place is (2, 1) and the delta is (1, -1).
    const auto index = unsigned(pos.width * m_sGridSize.height + pos.height);
    const unsigned int e = m_pTilesOrder[index];
    const CCPoint place{float(e / height), float(e % height)};
    return CCSize(float(int(place.x - pos.width)), float(int(place.y - pos.height)));
}

void CCShuffleTiles::start(CCNode* target) {
    CCTiledGrid3DAction::start(target);
    m_pTiles.clear();
    m_nTilesCount = 0;
    // Without a grid of its own kind and size there is nothing to shuffle.
    if (!targetGrid()) return;
    m_nTilesCount = unsigned(m_sGridSize.width * m_sGridSize.height);
    m_pTilesOrder = ccShuffledTileOrder(m_nSeed, m_nTilesCount);
    m_pTiles.assign(m_nTilesCount, Tile());

    size_t k = 0;
    // Tiles are stored in the order forEachTile visits them, and update walks the same order with
    // its own k.
    forEachTile([this, &k](int i, int j) {
        Tile& tile = m_pTiles[k++];
        tile.position = CCPoint(float(i), float(j));
        tile.startPosition = tile.position;
        tile.delta = tileDelta(CCSize(float(i), float(j)));
    });
}

void CCShuffleTiles::moveTile(const CCPoint& pos, const Tile& tile) {
    ccTileQuad coords = originalTile(pos);
    const CCPoint step = gridStep();
    // Delta times time is in tiles; the grid step scales it to pixels, and the result is
    // truncated. For example, 0.5 tiles with a 40.6 step moves 20 pixels.
    const float dx = float(int(tile.position.x * step.x));
    const float dy = float(int(tile.position.y * step.y));
    for (ccVertex3F* c : {&coords.bl, &coords.br, &coords.tl, &coords.tr}) {
        c->x += dx;
        c->y += dy;
    }
    setTile(pos, coords);
}

void CCShuffleTiles::update(float time) {
    // Skips the update when start found no usable grid, or the tile list does not match the count.
    if (m_pTiles.size() != m_nTilesCount || m_nTilesCount == 0) return;
    size_t k = 0;
    forEachTile([this, &k, time](int i, int j) {
        Tile& tile = m_pTiles[k++];
        // The position is overwritten, not accumulated, so at time 1 each tile sits exactly delta
        // away from its rest quad.
        tile.position = CCPoint(tile.delta.width * time, tile.delta.height * time);
        moveTile(CCPoint(float(i), float(j)), tile);
    });
}

}  // namespace tarra
