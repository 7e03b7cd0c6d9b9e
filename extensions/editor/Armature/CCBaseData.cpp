/*
 * Copies, differences and colour conversion for the per-bone transform record; subtract writes
 * into this record the delta between two records, which a tween can later add to a start pose.
 */
#include "editor/Armature/CCBaseData.h"

#include <cmath>

namespace tarra {
namespace extension {

void CCBaseData::copy(const CCBaseData* node) {
    x = node->x;
    y = node->y;
    zOrder = node->zOrder;
    skewX = node->skewX;
    skewY = node->skewY;
    scaleX = node->scaleX;
    scaleY = node->scaleY;
    tweenRotation = node->tweenRotation;
    useColor = node->useColor;
    a = node->a;
    r = node->r;
    g = node->g;
    b = node->b;
}

void CCBaseData::subtract(CCBaseData* from, CCBaseData* to, bool limit) {
    x = to->x - from->x;
    y = to->y - from->y;
    scaleX = to->scaleX - from->scaleX;
    scaleY = to->scaleY - from->scaleY;
    skewX = to->skewX - from->skewX;
    skewY = to->skewY - from->skewY;

    // Colour goes into the delta when any of the three records uses it, and the result is then
    // marked as using colour; otherwise the channels are zeroed.
    if (useColor || from->useColor || to->useColor) {
        a = to->a - from->a;
        r = to->r - from->r;
        g = to->g - from->g;
        b = to->b - from->b;
        useColor = true;
    } else {
        a = r = g = b = 0;
        useColor = false;
    }

    if (limit) {
        // One step only: the tween turns the short way round for differences up to 3 pi.
        const float twoPi = 6.2831855f;
        // Example: a skew difference of 4.0 becomes 4.0 - 6.283 = -2.283, but 10.0 only drops to
        // 3.717, still above pi.
        if (static_cast<double>(skewX) > M_PI) skewX -= twoPi;
        if (static_cast<double>(skewX) < -M_PI) skewX += twoPi;
        if (static_cast<double>(skewY) > M_PI) skewY -= twoPi;
        if (static_cast<double>(skewY) < -M_PI) skewY += twoPi;
    }

    // Adding to skewX and subtracting from skewY adds a plain rotation on top of the difference.
    if (to->tweenRotation != 0.0f) {
        skewX += to->tweenRotation;
        skewY -= to->tweenRotation;
    }
}

void CCBaseData::setColor(const ccColor4B& color) {
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

ccColor4B CCBaseData::getColor() {
    // Values outside 0..255 wrap rather than clamp: 256 becomes 0 and -1 becomes 255.
    return ccc4(static_cast<unsigned>(r) & 0xff, static_cast<unsigned>(g) & 0xff,
                static_cast<unsigned>(b) & 0xff, static_cast<unsigned>(a) & 0xff);
}

}  // namespace extension
}  // namespace tarra
