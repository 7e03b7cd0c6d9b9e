// Moves every tile to the place of another, in an order shuffled at start.
#pragma once

#include <vector>

#include "effects/CCTiledGrid3DAction.h"

namespace tarra {

// A tile of the shuffle: where it is now and where it goes, in tiles.
struct Tile {
    CCPoint position;
    CCPoint startPosition;
    CCSize delta;
};

class CCShuffleTiles : public CCTiledGrid3DAction {
public:
    // A seed of 0xFFFFFFFF leaves the random generator as it is; any other seeds it at start.
    static CCShuffleTiles* create(float duration, const CCSize& gridSize, unsigned int seed);
    using CCTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const CCSize& gridSize, unsigned int seed);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void update(float time) override;

    void shuffleOrder(unsigned int* array, unsigned int n);
    CCSize tileDelta(const CCSize& pos);
    void moveTile(const CCPoint& pos, const Tile& tile);

    const std::vector<unsigned int>& getTilesOrder() const { return m_pTilesOrder; }

protected:
    unsigned int m_nSeed = 0;
    unsigned int m_nTilesCount = 0;
    std::vector<unsigned int> m_pTilesOrder;
    std::vector<Tile> m_pTiles;
};

}  // namespace tarra
