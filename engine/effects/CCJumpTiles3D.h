// Makes the tiles jump in depth, neighbours in opposite phase like a chessboard.
#pragma once

#include "effects/CCTiledGrid3DAction.h"

namespace tarra {

class CCJumpTiles3D : public CCTiledGrid3DAction {
public:
    static CCJumpTiles3D* create(float duration, const CCSize& gridSize, unsigned int jumps, float amplitude);
    using CCTiledGrid3DAction::initWithDuration;
    // Stores the jumps and amplitude and sets the amplitude rate to 1; when the base initialiser
    // fails, none of them is set.
    bool initWithDuration(float duration, const CCSize& gridSize, unsigned int jumps, float amplitude);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float time) override;

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
    // The rate scales the offset in update. The initialiser sets it to 1, while a
    // default-constructed action keeps 0 and moves nothing.
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float amplitudeRate) override { m_fAmplitudeRate = amplitudeRate; }

protected:
    // The number of full up-and-down cycles over the duration, since update takes the sine of time
    // * 2pi * jumps.
    unsigned int m_nJumps = 0;
    float m_fAmplitude = 0.0f;
    float m_fAmplitudeRate = 0.0f;
};

}  // namespace tarra
