/*
 * Builds a shuffled order of the tile indices at start. Each update then hides the first part of
 * that order and shows the rest, so the number of hidden tiles grows with the progress. The order
 * depends on the seed and the process-wide rand(). start must run before update, because update
 * does nothing until the order holds one entry per tile.
 */
#include "effects/CCTurnOffTiles.h"

#include "effects/ccTileRandom.h"
#include "scene/ccCreate.h"

namespace tarra {

CCTurnOffTiles* CCTurnOffTiles::create(float duration, const CCSize& gridSize) {
    return create(duration, gridSize, 0);
}

CCTurnOffTiles* CCTurnOffTiles::create(float duration, const CCSize& gridSize, unsigned int seed) {
    return ccAutoreleaseIfInitialised(new CCTurnOffTiles(), [&](CCTurnOffTiles* action) {
        return action->initWithDuration(duration, gridSize, seed);
    });
}

bool CCTurnOffTiles::initWithDuration(float duration, const CCSize& gridSize, unsigned int seed) {
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
    // The order is only built in start, so a fresh or re-initialised action begins with none.
    m_nSeed = seed;
    m_pTilesOrder.clear();
    return true;
}

CCObject* CCTurnOffTiles::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCTurnOffTiles, CCTiledGrid3DAction>(this, zone);
    // The copy gets the same seed, so the same order if it is seeded, and an empty order until its
    // own start.
    copy->initWithDuration(m_fDuration, m_sGridSize, m_nSeed);
    return copy;
}

void CCTurnOffTiles::shuffleOrder(unsigned int* array, unsigned int n) { ccShuffleTileOrder(array, n); }

void CCTurnOffTiles::showTile(const CCPoint& pos) { restoreTile(pos); }

void CCTurnOffTiles::hideTile(const CCPoint& pos) { switchOffTile(pos); }

void CCTurnOffTiles::start(CCNode* target) {
    CCTiledGrid3DAction::start(target);
    // Both are reset first, so a start on a grid-less target leaves a size-0 order and a count of
    // 0: update passes its check and its loop runs zero times.
    m_pTilesOrder.clear();
    m_nTilesCount = 0;
    // Without a grid of its own kind and size there is nothing to switch off.
    if (!targetGrid()) return;
    // A 4x3 grid gives 12 tiles, and the order is then a shuffle of 0 to 11.
    m_nTilesCount = unsigned(m_sGridSize.width * m_sGridSize.height);
    m_pTilesOrder = ccShuffledTileOrder(m_nSeed, m_nTilesCount);
}

void CCTurnOffTiles::update(float time) {
    // Blocks updates before start, or after a start on a target whose grid this action cannot use.
    if (m_pTilesOrder.size() != m_nTilesCount) return;
    // How many tiles are hidden: with 12 tiles, time 0.5 gives 6 and time 1 gives 12.
    const auto l = unsigned(time * float(m_nTilesCount));
    const auto height = unsigned(m_sGridSize.height);
    for (unsigned int k = 0; k < m_nTilesCount; ++k) {
        const unsigned int e = m_pTilesOrder[k];
        // Index e maps to column e / height and row e % height, the same columns-outer numbering
        // as forEachTile. With height 3, e = 7 is tile (2, 1).
        const CCPoint pos{float(unsigned(float(e) / m_sGridSize.height)), float(e % height)};
        if (k < l) {
            // Every tile is rewritten on every update, so a smaller time than before shows tiles
            // again.
            hideTile(pos);
        } else {
            showTile(pos);
        }
    }
}

}  // namespace tarra
