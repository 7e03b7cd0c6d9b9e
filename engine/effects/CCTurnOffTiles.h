// Switches the tiles off one by one in an order shuffled at start; by the end all are off.
#pragma once

#include <vector>

#include "effects/CCTiledGrid3DAction.h"

namespace tarra {

class CCTurnOffTiles : public CCTiledGrid3DAction {
public:
    // Seed 0: the same order every time.
    static CCTurnOffTiles* create(float duration, const CCSize& gridSize);
    // A seed of 0xFFFFFFFF leaves the random generator as it is; any other seeds it at start.
    static CCTurnOffTiles* create(float duration, const CCSize& gridSize, unsigned int seed);
    using CCTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const CCSize& gridSize, unsigned int seed);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void update(float time) override;

    void shuffleOrder(unsigned int* array, unsigned int n);
    void showTile(const CCPoint& pos);
    void hideTile(const CCPoint& pos);

    const std::vector<unsigned int>& getTilesOrder() const { return m_pTilesOrder; }

protected:
    unsigned int m_nSeed = 0;
    unsigned int m_nTilesCount = 0;
    std::vector<unsigned int> m_pTilesOrder;
};

}  // namespace tarra
