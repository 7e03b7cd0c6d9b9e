/*
 * Places the checkpoint's stone sprite and creates a box body at the centre, converted to metres.
 * Each update moves the node onto the body.
 */
#include "CheckPoint.h"

#include "director/CCDirector.h"
#include "sprites/CCSprite.h"

using namespace tarra;

namespace tarravel {

void CheckPoint::Init(CCPoint centre, CCPoint size) {
    if (CCSprite* stone = CCSprite::create("giant_stone.png")) {
        // The stone sits 50 points right of the centre, at two thirds of its height.
        stone->setPosition(CCPoint(centre.x + 50, centre.y / 1.5f));
        stone->setScale(0.5f * CCDirector::sharedDirector()->getContentScaleFactor());
        addChild(stone, 3, 7);
    }
    BodySetup setup;
    setup.position = ToMetres(centre);
    body = CreateBody(setup, BoxOfSize(size));
}

void CheckPoint::UpdatePosition(float) { MoveToBody(body); }

}  // namespace tarravel
