// Helpers the controls share: RGB <-> HSV conversion, the union of two rectangles, and a sprite
// from the frame cache put into a parent in one call.
#pragma once

#include "base/CCGeometry.h"

namespace tarra {
class CCNode;
class CCSprite;
}  // namespace tarra

namespace tarra::extension {

// Components 0..1.
struct ccRGBAColor {
    double r = 0, g = 0, b = 0, a = 0;
};

// Hue in degrees [0, 360), saturation and value 0..1. Black has hue -1, a grey a NaN hue.
struct ccHSVColor {
    double h = 0, s = 0, v = 0;
};

class CCControlUtils {
public:
    // Alpha is ignored.
    static ccHSVColor HSVfromRGB(ccRGBAColor value);
    // Alpha is always 1.
    static ccRGBAColor RGBfromHSV(ccHSVColor value);
    // Both rectangles take part, also an empty one at the origin.
    static CCRect CCRectUnion(const CCRect& rect1, const CCRect& rect2);
    // The sprite of the cached frame, placed and added to the target; null (nothing added) when
    // the cache has no such frame.
    static CCSprite* addSpriteToTargetWithPosAndAnchor(const char* spriteName, CCNode* target, CCPoint pos,
                                                       CCPoint anchor);
};

}  // namespace tarra::extension
