/*
 * Helpers shared by every level object. CreateBody makes a body in the current level's world and
 * stores the object itself as a pointer-sized integer in the user data, and FromBody and
 * FromFixture cast that integer back. Positions and sizes are converted between points and metres
 * at kPointsPerMetre, and MoveToBody places the node on its body. RunFrameAnimation builds a
 * looping animation from cached sprite frames.
 */
#include "GameObject.h"

#include <cstdint>
#include <cstdio>

#include "Game.h"
#include "actions/CCAnimate.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSpeed.h"
#include "base/CCArray.h"
#include "sprites/CCAnimation.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;

namespace tarravel {

GameObject* GameObject::FromBody(b2Body* body) {
    return body ? reinterpret_cast<GameObject*>(body->GetUserData().pointer) : nullptr;
}

GameObject* GameObject::FromFixture(b2Fixture* fixture) {
    return fixture ? reinterpret_cast<GameObject*>(fixture->GetUserData().pointer) : nullptr;
}

b2Body* GameObject::CreateBody(const BodySetup& setup, const b2Shape& shape) {
    b2World* world = Game::GetPhysicsWorld();
    // Without a running level there is no world, and the caller gets a null body.
    if (!world) return nullptr;
    b2BodyDef bodyDef;
    bodyDef.type = setup.type;
    bodyDef.position = setup.position;
    bodyDef.linearDamping = 0.01f;
    bodyDef.fixedRotation = true;
    // Ground sets bodyUserData to false, so FromBody finds nothing on its body.
    if (setup.bodyUserData) bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Body* body = world->CreateBody(&bodyDef);

    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.density = 1.0f;
    fixtureDef.friction = setup.friction;
    fixtureDef.restitution = 0.0f;
    fixtureDef.isSensor = setup.sensor;
    // The fixture always carries the object, whatever bodyUserData says.
    fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body->CreateFixture(&fixtureDef);
    return body;
}

b2PolygonShape GameObject::BoxOfSize(const CCPoint& size) {
    b2PolygonShape box;
    // SetAsBox takes half-extents in metres. A 64×32-point box gives half-extents of 1 and 0.5.
    box.SetAsBox(size.x / 2 / kPointsPerMetre, size.y / 2 / kPointsPerMetre);
    return box;
}

b2Vec2 GameObject::ToMetres(const CCPoint& point) {
    return b2Vec2(point.x / kPointsPerMetre, point.y / kPointsPerMetre);
}

void GameObject::MoveToBody(b2Body* body) {
    if (!body) return;
    const b2Vec2& p = body->GetPosition();
    // The inverse of ToMetres. A body at (2, 3) m is placed at (64, 96) points.
    setPosition(CCPoint(p.x * kPointsPerMetre, p.y * kPointsPerMetre));
}

void GameObject::RunFrameAnimation(CCSprite* sprite, const char* pattern, int count, float speed) {
    if (!sprite) return;
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCArray* frames = CCArray::createWithCapacity(static_cast<unsigned int>(count));
    char name[64];
    for (int i = 1; i <= count; ++i) {
        // The pattern receives the 1-based index, and a name longer than 63 characters is cut off.
        snprintf(name, sizeof name, pattern, i);
        if (CCSpriteFrame* frame = cache->spriteFrameByName(name)) {
            frames->addObject(frame);
        } else {
            ccLogMissingSpriteFrame(name);
        }
    }
    // With no frames found, no action is run.
    if (frames->count() == 0) return;
    CCAnimation* animation = CCAnimation::createWithSpriteFrames(frames, 0.1f);
    // CCSpeed multiplies the playback rate. A speed of 2 shows each 0.1 s frame for 0.05 s.
    sprite->runAction(CCSpeed::create(CCRepeatForever::create(CCAnimate::create(animation)), speed));
}

}  // namespace tarravel
