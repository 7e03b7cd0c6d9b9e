// Point-in-sprite test and curve interpolation for armatures.
#pragma once

#include "base/CCGeometry.h"

namespace tarra {

class CCSprite;

namespace extension {

class CCArmatureMath {
public:
    // outPoint receives the point in the sprite's node space; edges count as inside.
    static bool isSpriteContainPoint(CCSprite* sprite, const CCPoint& point, CCPoint& outPoint);
    static bool isSpriteContainPoint(CCSprite* sprite, const CCPoint& point);

    static CCPoint bezierTo(float t, const CCPoint& p0, const CCPoint& p1, const CCPoint& p2);
    static CCPoint bezierTo(float t, const CCPoint& p0, const CCPoint& p1, const CCPoint& p2,
                            const CCPoint& p3);
    static CCPoint circleTo(float t, const CCPoint& center, float radius, float fromRadian, float radianDif);
};

}  // namespace extension
}  // namespace tarra
