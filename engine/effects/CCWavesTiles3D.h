// Raises and sinks the tiles as flat plates, in waves travelling across the grid.
#pragma once

#include "effects/CCTiledGrid3DAction.h"

namespace tarra {

class CCWavesTiles3D : public CCTiledGrid3DAction {
public:
    static CCWavesTiles3D* create(float duration, const CCSize& gridSize, unsigned int waves,
                                  float amplitude);
    using CCTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const CCSize& gridSize, unsigned int waves,
                                  float amplitude);

    CCObject* copyWithZone(CCZone* zone) override;
    void update(float time) override;

    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
    // ccAmplitudeAction calls the setter on every update.
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float amplitudeRate) override { m_fAmplitudeRate = amplitudeRate; }

protected:
    // The number of full sine cycles over the whole duration.
    unsigned int m_nWaves = 0;
    float m_fAmplitude = 0.0f;
    // Scale on m_fAmplitude. It stays 0 until initWithDuration sets it to 1.
    float m_fAmplitudeRate = 0.0f;
};

}  // namespace tarra
