/*
 * Gives every tile a height taken from a sine of the progress and the tile's rest position, with
 * the same height on all four corners. Each update starts from the rest tile, so heights never
 * build up. The amplitude rate scales the result, so an amplitude action wrapping this one can
 * fade it.
 */
#include "effects/CCWavesTiles3D.h"

#include <cmath>

#include "scene/ccCreate.h"

namespace tarra {

CCWavesTiles3D* CCWavesTiles3D::create(float duration, const CCSize& gridSize, unsigned int waves,
                                       float amplitude) {
    return ccAutoreleaseIfInitialised(new CCWavesTiles3D(), [&](CCWavesTiles3D* action) {
        return action->initWithDuration(duration, gridSize, waves, amplitude);
    });
}

bool CCWavesTiles3D::initWithDuration(float duration, const CCSize& gridSize, unsigned int waves,
                                      float amplitude) {
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
    m_nWaves = waves;
    m_fAmplitude = amplitude;
    // Used alone, the action gets the full amplitude; an amplitude action overwrites this rate on
    // each update.
    m_fAmplitudeRate = 1.0f;
    return true;
}

CCObject* CCWavesTiles3D::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCWavesTiles3D, CCTiledGrid3DAction>(this, zone);
    // The copy is re-initialised from the stored values, so its rate restarts at 1.
    copy->initWithDuration(m_fDuration, m_sGridSize, m_nWaves, m_fAmplitude);
    return copy;
}

void CCWavesTiles3D::update(float time) {
    constexpr float kPi = 3.1415927f;
    forEachTile([this, time](int i, int j) {
        const CCPoint pos{float(i), float(j)};
        // Starting from the rest quad keeps x and y still and stops z from adding up across
        // frames.
        ccTileQuad coords = originalTile(pos);
        // The phase makes m_nWaves full cycles over the duration, and it shifts by 0.01 per unit
        // of bl.x + bl.y. With 2 waves at time 0.125, the tile whose bl is (0, 0) gets sin(pi/2) =
        // 1, so z = amplitude x rate.
        const float z = std::sin(time * kPi * float(m_nWaves) * 2 + (coords.bl.y + coords.bl.x) * 0.01f) *
                        m_fAmplitude * m_fAmplitudeRate;
        coords.bl.z = coords.br.z = coords.tl.z = coords.tr.z = z;
        setTile(pos, coords);
    });
}

}  // namespace tarra
