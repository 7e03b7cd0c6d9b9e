// Throws every tile to a random place at the first update, where it stays.
#pragma once

#include "effects/CCTiledGrid3DAction.h"

namespace tarra {

class CCShatteredTiles3D : public CCTiledGrid3DAction {
public:
    static CCShatteredTiles3D* create(float duration, const CCSize& gridSize, int nRange, bool bShatterZ);
    using CCTiledGrid3DAction::initWithDuration;
    // A range below 1 moves nothing.
    virtual bool initWithDuration(float duration, const CCSize& gridSize, int nRange, bool bShatterZ);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float time) override;

protected:
    int m_nRandrange = 0;
    bool m_bOnce = false;
    bool m_bShatterZ = false;
};

}  // namespace tarra
