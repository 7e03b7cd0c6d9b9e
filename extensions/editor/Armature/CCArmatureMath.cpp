/*
 * Tests whether a world point lies inside a sprite's untransformed content box, and evaluates
 * quadratic and cubic Bezier curves and circular arcs at a parameter t.
 */
#include "editor/Armature/CCArmatureMath.h"

#include <cmath>

#include "sprites/CCSprite.h"

namespace tarra {
namespace extension {

bool CCArmatureMath::isSpriteContainPoint(CCSprite* sprite, const CCPoint& point, CCPoint& outPoint) {
    // Mapping into node space first undoes the position, rotation and scale of the sprite and its
    // parents, so the box test is always against (0,0) to (width,height).
    outPoint = sprite->convertToNodeSpace(point);
    const CCSize& size = sprite->getContentSize();
    return CCRect(0.0f, 0.0f, size.width, size.height).containsPoint(outPoint);
}

bool CCArmatureMath::isSpriteContainPoint(CCSprite* sprite, const CCPoint& point) {
    CCPoint outPoint;
    return isSpriteContainPoint(sprite, point, outPoint);
}

CCPoint CCArmatureMath::bezierTo(float t, const CCPoint& p0, const CCPoint& p1, const CCPoint& p2) {
    // Quadratic Bernstein form: t = 0 gives p0, t = 1 gives p2, and t = 0.5 gives 0.25*p0 + 0.5*p1
    // + 0.25*p2.
    const float u = 1.0f - t;
    return CCPoint(u * u * p0.x + 2.0f * t * u * p1.x + t * t * p2.x,
                   u * u * p0.y + 2.0f * t * u * p1.y + t * t * p2.y);
}

CCPoint CCArmatureMath::bezierTo(float t, const CCPoint& p0, const CCPoint& p1, const CCPoint& p2,
                                 const CCPoint& p3) {
    const float u = 1.0f - t;
    // The four weights sum to 1 for any t; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float k0 = u * u * u;
    const float k1 = 3.0f * t * u * u;
    const float k2 = 3.0f * t * t * u;
    const float k3 = t * t * t;
    return CCPoint(k0 * p0.x + k1 * p1.x + k2 * p2.x + k3 * p3.x,
                   k0 * p0.y + k1 * p1.y + k2 * p2.y + k3 * p3.y);
}

CCPoint CCArmatureMath::circleTo(float t, const CCPoint& center, float radius, float fromRadian,
                                 float radianDif) {
    // The angle moves linearly from fromRadian to fromRadian + radianDif; t outside [0, 1] is not
    // clamped.
    const float angle = fromRadian + radianDif * t;
    return CCPoint(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
}

}  // namespace extension
}  // namespace tarra
