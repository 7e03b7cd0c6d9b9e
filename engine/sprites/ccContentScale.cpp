/*
 * Converts rects, points and sizes between pixels and points by dividing or multiplying each
 * component by the director's content scale factor. The factor is read anew on every call, so a
 * change to it applies at once.
 */
#include "sprites/ccContentScale.h"

#include "director/CCDirector.h"

namespace tarra {

float ccContentScaleFactor() { return CCDirector::sharedDirector()->getContentScaleFactor(); }

// With a factor of 2, the pixel rect (64, 32, 128, 64) becomes (32, 16, 64, 32) in points, because
// origin and size are scaled alike.
CCRect ccRectPixelsToPoints(const CCRect& rect) {
    const float f = ccContentScaleFactor();
    return CCRect(rect.origin.x / f, rect.origin.y / f, rect.size.width / f, rect.size.height / f);
}

CCRect ccRectPointsToPixels(const CCRect& rect) {
    const float f = ccContentScaleFactor();
    return CCRect(rect.origin.x * f, rect.origin.y * f, rect.size.width * f, rect.size.height * f);
}

// The point and size forms use their types' own scalar operators, and the rect forms spell out
// each component.
CCPoint ccPointPixelsToPoints(const CCPoint& point) { return point / ccContentScaleFactor(); }
CCPoint ccPointPointsToPixels(const CCPoint& point) { return point * ccContentScaleFactor(); }
CCSize ccSizePixelsToPoints(const CCSize& size) { return size / ccContentScaleFactor(); }
CCSize ccSizePointsToPixels(const CCSize& size) { return size * ccContentScaleFactor(); }

}  // namespace tarra
