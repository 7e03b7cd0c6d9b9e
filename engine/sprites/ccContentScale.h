// Point and pixel conversions with the director's current content scale factor, component by
// component, as sprites, frames and atlas nodes store both forms.
#pragma once

#include "base/CCGeometry.h"

namespace tarra {

float ccContentScaleFactor();

CCRect ccRectPixelsToPoints(const CCRect& rect);
CCRect ccRectPointsToPixels(const CCRect& rect);
CCPoint ccPointPixelsToPoints(const CCPoint& point);
CCPoint ccPointPointsToPixels(const CCPoint& point);
CCSize ccSizePixelsToPoints(const CCSize& size);
CCSize ccSizePointsToPixels(const CCSize& size);

}  // namespace tarra
