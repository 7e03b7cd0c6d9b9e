// The node base of every level object. Each object owns one Box2D body and is the user data of
// that body's fixture (and of the body, except ground) so that contacts and the player's ground
// test find the object, its tag and its type number from the physics world.
#pragma once

#include <box2d/box2d.h>

#include "scene/CCNode.h"

namespace tarra {
class CCSprite;
}

namespace tarravel {

// One metre of the physics world is 32 points of the game layer.
constexpr float kPointsPerMetre = 32.0f;

class GameObject : public tarra::CCNode {
public:
    virtual int GetGameObjectType() const = 0;

    // The object a body or fixture carries, null when it carries none. Debian's Box2D declares
    // b2Body::SetUserData(void*) without defining it, so the user data is always written and read
    // through these, as exactly a GameObject*.
    static GameObject* FromBody(b2Body* body);
    static GameObject* FromFixture(b2Fixture* fixture);

protected:
    struct BodySetup {
        b2BodyType type = b2_staticBody;
        b2Vec2 position;
        bool sensor = true;
        float friction = 0.05f;
        // Ground leaves its body without user data, so contacts with it cause no reaction.
        bool bodyUserData = true;
    };
    // A body in the level's world with damping 0.01 and fixed rotation, and one fixture of the
    // shape with density 1 and restitution 0; this object is the user data of the fixture (and of
    // the body when asked).
    b2Body* CreateBody(const BodySetup& setup, const b2Shape& shape);
    static b2PolygonShape BoxOfSize(const tarra::CCPoint& size);
    static b2Vec2 ToMetres(const tarra::CCPoint& point);

    // Moves this node to the body's position in points.
    void MoveToBody(b2Body* body);

    // Plays the frames named by pattern for 1..count at 0.1 s each, endlessly, at the speed
    // factor. Frames missing from the cache are left out.
    static void RunFrameAnimation(tarra::CCSprite* sprite, const char* pattern, int count, float speed);
};

}  // namespace tarravel
