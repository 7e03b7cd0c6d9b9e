// The tile grid of the tile transitions: 12 rows and as many columns as keep the tiles square.
#pragma once

#include "base/CCGeometry.h"
#include "director/CCDirector.h"

namespace tarra {

inline CCSize ccTransitionTileGridSize() {
    const CCSize s = CCDirector::sharedDirector()->getWinSize();
    const float aspect = s.width / s.height;
    return CCSize(float(int(12 * aspect)), 12);
}

}  // namespace tarra
