/*
 * Creates the coin's animated sprite and its circle body at the centre. Each update keeps the node
 * on the body.
 */
#include "Coin.h"

#include "director/CCDirector.h"
#include "sprites/CCSprite.h"

using namespace tarra;

namespace tarravel {

bool Coin::Init(CCPoint centre) {
    sprite = CCSprite::createWithSpriteFrameName("scn_01_coin");
    if (sprite) {
        sprite->setPosition(centre);
        sprite->setScale(CCDirector::sharedDirector()->getContentScaleFactor());
        addChild(sprite, 1, 3);
        RunFrameAnimation(sprite, "scn_01_coin_%d", 7, 2.0f);
    }
    // The body is made even when the sprite fails to load, and Init returns true either way.
    CreateBody(centre);
    return true;
}

void Coin::CreateBody(CCPoint centre) {
    b2CircleShape circle;
    // The radius is in metres and is fixed, so the map object's size plays no part.
    circle.m_radius = 1.0f;
    BodySetup setup;
    setup.position = ToMetres(centre);
    body = GameObject::CreateBody(setup, circle);
}

void Coin::UpdatePosition(float) { MoveToBody(body); }

}  // namespace tarravel
