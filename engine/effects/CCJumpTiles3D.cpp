/*
 * Animates CCJumpTiles3D. Each update computes two depth offsets for the current time and adds one
 * of them to all four corners of every tile's rest quad, choosing by the parity of i + j. Because
 * each update starts from originalTile, the offsets never accumulate between updates.
 */
#include "effects/CCJumpTiles3D.h"

#include <cmath>

#include "scene/ccCreate.h"

namespace tarra {

CCJumpTiles3D* CCJumpTiles3D::create(float duration, const CCSize& gridSize, unsigned int jumps,
                                     float amplitude) {
    return ccAutoreleaseIfInitialised(new CCJumpTiles3D(), [&](CCJumpTiles3D* action) {
        return action->initWithDuration(duration, gridSize, jumps, amplitude);
    });
}

bool CCJumpTiles3D::initWithDuration(float duration, const CCSize& gridSize, unsigned int jumps,
                                     float amplitude) {
    if (!CCTiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
    m_nJumps = jumps;
    m_fAmplitude = amplitude;
    m_fAmplitudeRate = 1.0f;
    return true;
}

CCObject* CCJumpTiles3D::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCJumpTiles3D, CCTiledGrid3DAction>(this, zone);
    copy->initWithDuration(m_fDuration, m_sGridSize, m_nJumps, m_fAmplitude);
    return copy;
}

void CCJumpTiles3D::update(float time) {
    constexpr float kPi = 3.1415927f;
    const float sinz = std::sin(time * kPi * float(m_nJumps) * 2) * m_fAmplitude * m_fAmplitudeRate;
    // sinz2 is sinz shifted by half a period, so it is its negative. With 2 jumps at time 0.125,
    // sinz = sin(pi/2) * amplitude = amplitude, and sinz2 = sin(3pi/2) * amplitude = -amplitude.
    const float sinz2 = std::sin(kPi * (time * float(m_nJumps) * 2 + 1)) * m_fAmplitude * m_fAmplitudeRate;
    forEachTile([this, sinz, sinz2](int i, int j) {
        const CCPoint pos{float(i), float(j)};
        ccTileQuad coords = originalTile(pos);
        // Tiles where i + j is even get sinz and odd ones get sinz2, so (0,0) and (1,1) move
        // together while (1,0) moves the opposite way.
        const float dz = (i + j) % 2 == 0 ? sinz : sinz2;
        coords.bl.z += dz;
        coords.br.z += dz;
        coords.tl.z += dz;
        coords.tr.z += dz;
        setTile(pos, coords);
    });
}

}  // namespace tarra
