/*
 * Records whether a touch began near the sprite, without claiming it.
 */
#include "TouchSprite.h"

#include "director/CCTouch.h"

using namespace tarra;

namespace tarravel {

bool TouchSprite::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (ContainsTouch(touch)) touched = true;
    return false;
}

bool TouchSprite::ContainsTouch(CCTouch* touch) {
    CCPoint p = convertToNodeSpace(touch->getLocation());
    // A 50-wide box accepts node x from 25 up to, but not including, 150.
    p.x -= 25;
    p.y -= 25;
    CCSize box = boundingBox().size;
    return p.x >= 0 && p.x < box.width + 75 && p.y >= 0 && p.y < box.height + 75;
}

}  // namespace tarravel
