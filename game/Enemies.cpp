/*
 * Builds the chaser's flipped, animated sprite and a frictionless dynamic body. Each update drives
 * the body right and places the node at the body's x and the player's y.
 */
#include "Enemies.h"

#include "Player.h"
#include "director/CCDirector.h"
#include "sprites/CCSprite.h"

using namespace tarra;

namespace tarravel {

bool Enemies::Init(CCPoint position) {
    sprite = CCSprite::createWithSpriteFrameName("33-1");
    if (sprite) {
        // The sprite sits 50 points above the node, which follows the player's height.
        sprite->setPosition(CCPoint(0, 50));
        sprite->setScale(CCDirector::sharedDirector()->getContentScaleFactor());
        sprite->setFlipX(true);
        addChild(sprite, 1, 16);
        RunFrameAnimation(sprite, "33-%d", 6, 0.5f);
    }
    CreateBody(position);
    return true;
}

void Enemies::CreateBody(CCPoint position) {
    b2PolygonShape box;
    box.SetAsBox(0.3125f, 20.0f);
    BodySetup setup;
    setup.type = b2_dynamicBody;
    // x is 100 points behind the given position, in metres. y is fixed at 15.625 m whatever the
    // position's y.
    setup.position = b2Vec2((position.x - 100) / kPointsPerMetre, 15.625f);
    setup.friction = 0.0f;
    body = GameObject::CreateBody(setup, box);
}

// The upward 5 m/s cancels what one step of gravity removes, so the chaser keeps its height.
void Enemies::UpdatePosition(float) {
    if (!body) return;
    body->SetLinearVelocity(b2Vec2(25.0f, 5.0f));
    b2Body* playerBody = Player::GetBody();
    // With no player body the node keeps its current height.
    float y = playerBody ? playerBody->GetPosition().y * kPointsPerMetre : getPositionY();
    setPosition(CCPoint(body->GetPosition().x * kPointsPerMetre, y));
}

}  // namespace tarravel
