// A sprite that notes a touch beginning on or near it and never claims the touch; its owner
// polls the note once per frame and resets it. Registration with the touch dispatcher is the
// owner's business.
#pragma once

#include "director/CCTouchDelegateProtocol.h"
#include "sprites/CCSprite.h"

namespace tarravel {

class TouchSprite : public tarra::CCSprite, public tarra::CCTargetedTouchDelegate {
public:
    // Sets the flag when the touch is inside the sensitive area; always false (never claims).
    bool ccTouchBegan(tarra::CCTouch* touch, tarra::CCEvent* event) override;
    // The area reaches from 25 units inside the left and bottom edges to 100 units beyond the
    // bounding box's width and height.
    bool ContainsTouch(tarra::CCTouch* touch);
    bool WasTouched() const { return touched; }
    void ResetStatus() { touched = false; }

private:
    bool touched = false;
};

}  // namespace tarravel
