// The runner: a dynamic circle that runs right on its own, shows a run animation on the ground
// and a jump frame in the air, and jumps when a held tap is released while it stands on ground,
// the stronger the longer the tap was held.
#pragma once

#include <box2d/b2_growable_stack.h>

#include "GameObject.h"

namespace tarra {
class CCSpriteFrame;
}

namespace tarravel {

// Collects the fixtures of an area query that contain one point.
class CollisionCallback : public b2QueryCallback {
public:
    explicit CollisionCallback(const b2Vec2& point) : point(point) {}
    bool ReportFixture(b2Fixture* fixture) override;

    b2Vec2 point;
    b2GrowableStack<b2Fixture*, 32> fixtures;
};

class Player : public GameObject {
public:
    static constexpr int kType = 1;
    ~Player() override;

    int GetGameObjectType() const override { return kType; }
    virtual void StartRun();
    virtual void StartJump();

    // Sprite and body; called again at each respawn after the owner removed the children.
    bool Init();
    // A body at (respawn x, 500 points high).
    void CreateBody();
    // Ground test, run/jump transitions, controls, node onto the body; dt is not used.
    void Update(float dt);
    void ApplyControls();
    void SetCheckPoint(tarra::CCPoint point) { checkPoint = point; }
    tarra::CCPoint GetCheckPoint() const { return checkPoint; }
    bool IsGrounded() const { return grounded; }
    tarra::CCSprite* GetSprite() const { return sprite; }

    // The body of the one player of the running level.
    static b2Body* GetBody() { return body; }
    // Forgets the body when it belongs to a world that is going away.
    static void ForgetBodyOf(const b2World* world);

private:
    bool TestGround() const;

    tarra::CCSprite* sprite = nullptr;
    bool grounded = false;
    bool wasGrounded = false;
    tarra::CCSpriteFrame* runFrame = nullptr;
    tarra::CCSpriteFrame* jumpFrame = nullptr;
    tarra::CCPoint checkPoint;

    static b2Body* body;
};

}  // namespace tarravel
