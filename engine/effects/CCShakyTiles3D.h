// Makes every tile tremble around its place: each update moves its corners by new random offsets.
#pragma once

#include "effects/CCTiledGrid3DAction.h"

namespace tarra {

class CCShakyTiles3D : public CCTiledGrid3DAction {
public:
    static CCShakyTiles3D* create(float duration, const CCSize& gridSize, int nRange, bool bShakeZ);
    using CCTiledGrid3DAction::initWithDuration;
    // A range below 1 shakes nothing.
    virtual bool initWithDuration(float duration, const CCSize& gridSize, int nRange, bool bShakeZ);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float time) override;

protected:
    int m_nRandrange = 0;
    bool m_bShakeZ = false;
};

}  // namespace tarra
