/*
 * Converts colours between RGB and HSV, takes the bounding union of two rectangles, and creates a
 * frame-cache sprite attached to a parent. The hue is in degrees and is split into six 60-degree
 * sectors. The functions are static and share no state. HSVfromRGB marks black and grey with
 * special hues, and RGBfromHSV reads a NaN hue back as a grey.
 */
#include "controls/CCControlUtils.h"

#include <algorithm>
#include <cmath>

#include "sprites/CCSprite.h"

namespace tarra::extension {

ccHSVColor CCControlUtils::HSVfromRGB(ccRGBAColor value) {
    ccHSVColor out;
    const double min = std::min({value.r, value.g, value.b});
    const double max = std::max({value.r, value.g, value.b});
    out.v = max;
    const double delta = max - min;
    // Written as a negated comparison so that a NaN maximum also takes this branch. Black (0,0,0)
    // leaves here with v 0, s 0 and h -1.
    if (!(max > 0.0)) {
        out.s = 0.0;
        out.h = -1.0;
        return out;
    }
    out.s = delta / max;
    // A grey makes delta 0 here and the hue NaN, which RGBfromHSV turns back into the grey.
    if (value.r >= max) {
        // The largest channel picks the sector. Red gives -1..1, green 1..3 and blue 3..5, and on
        // a tie red is tested first. Example: (1, 0.5, 0) has delta 1, so h = 0.5, which becomes
        // 30 degrees.
        out.h = (value.g - value.b) / delta;
    } else if (value.g >= max) {
        out.h = 2.0 + (value.b - value.r) / delta;
    } else {
        out.h = 4.0 + (value.r - value.g) / delta;
    }
    out.h *= 60.0;
    // The red branch goes negative when blue exceeds green. Example: (1, 0, 0.5) gives -30
    // degrees, which wraps to 330.
    if (out.h < 0.0) out.h += 360.0;
    return out;
}

ccRGBAColor CCControlUtils::RGBfromHSV(ccHSVColor value) {
    ccRGBAColor out;
    out.a = 1.0;
    // With no saturation, every channel is v only when the hue is NaN, the grey from HSVfromRGB.
    // Any other hue, such as -1 for black, gives 0.
    if (value.s <= 0.0) {
        const double grey = std::isnan(value.h) ? value.v : 0.0;
        out.r = out.g = out.b = grey;
        return out;
    }
    double hh = value.h;
    // A hue of exactly 360 is treated as 0.
    if (hh >= 360.0) hh = 0.0;
    hh /= 60.0;
    // A hue that is not a finite number falls into the last sector instead of an undefined cast.
    const long i = std::isfinite(hh) && std::fabs(hh) < 1e9 ? long(hh) : -1;
    const double ff = i == -1 && !std::isfinite(hh) ? hh : hh - double(i);
    const double p = value.v * (1.0 - value.s);
    const double q = value.v * (1.0 - value.s * ff);
    const double t = value.v * (1.0 - value.s * (1.0 - ff));
    // Example: h 30, s 1, v 1 gives hh 0.5, i 0, ff 0.5, p 0 and t 0.5, so the result is (1, 0.5,
    // 0), the input of the HSVfromRGB example.
    switch (i) {
        case 0:
            out.r = value.v, out.g = t, out.b = p;
            break;
        case 1:
            out.r = q, out.g = value.v, out.b = p;
            break;
        case 2:
            out.r = p, out.g = value.v, out.b = t;
            break;
        case 3:
            out.r = p, out.g = q, out.b = value.v;
            break;
        case 4:
            out.r = t, out.g = p, out.b = value.v;
            break;
        // Takes sector 5 and the -1 set above for a hue that is not finite.
        default:
            out.r = value.v, out.g = p, out.b = q;
            break;
    }
    return out;
}

CCRect CCControlUtils::CCRectUnion(const CCRect& rect1, const CCRect& rect2) {
    const float x1 = std::min(rect1.getMinX(), rect2.getMinX());
    const float y1 = std::min(rect1.getMinY(), rect2.getMinY());
    const float x2 = std::max(rect1.getMaxX(), rect2.getMaxX());
    const float y2 = std::max(rect1.getMaxY(), rect2.getMaxY());
    // Example: (0,0,1,1) and (2,3,1,1) give (0,0,3,4).
    return CCRect(x1, y1, x2 - x1, y2 - y1);
}

CCSprite* CCControlUtils::addSpriteToTargetWithPosAndAnchor(const char* spriteName, CCNode* target,
                                                            CCPoint pos, CCPoint anchor) {
    CCSprite* sprite = CCSprite::createWithSpriteFrameName(spriteName);
    // Returns before the target is touched, so nothing is added.
    if (!sprite) return nullptr;
    sprite->setPosition(pos);
    sprite->setAnchorPoint(anchor);
    target->addChild(sprite);
    return sprite;
}

}  // namespace tarra::extension
