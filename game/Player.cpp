/*
 * Runs the player each frame. Update probes a point just under the circle for ground fixtures and
 * switches between the run animation and the jump frame when that test changes. It then applies
 * the tap controls and moves the node onto the body. The body pointer is static, so every Player
 * shares it and it names the body created last. ForgetBodyOf clears it when its world goes away,
 * and after that Update returns at once.
 */
#include "Player.h"

#include "Game.h"
#include "GameSound.h"
#include "base/ccMacros.h"
#include "director/CCDirector.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;

namespace tarravel {

namespace {
// 15.625 × 32 = 500, so the comment's ratio is 32 points per metre.
constexpr float kStartHeight = 15.625f;  // metres: 500 points
constexpr float kRadius = 1.0f;
// The probe sits 1.01 metres below the centre, just outside the circle, so the player's own
// fixture never contains it.
constexpr float kProbeMargin = 0.01f;  // below the circle's lowest point
constexpr float kProbeHalfSize = 0.001f;
constexpr float kMinimumSpeed = 25.0f;
constexpr float kMaximumFallSpeed = 40.0f;
}  // namespace

b2Body* Player::body = nullptr;

bool CollisionCallback::ReportFixture(b2Fixture* fixture) {
    // Returning true keeps the query going, so every fixture whose box overlaps the probe gets
    // tested.
    if (fixture->TestPoint(point)) fixtures.Push(fixture);
    return true;
}

Player::~Player() {
    CC_SAFE_RELEASE(runFrame);
    CC_SAFE_RELEASE(jumpFrame);
}

void Player::ForgetBodyOf(const b2World* world) {
    if (body && body->GetWorld() == world) body = nullptr;
}

bool Player::Init() {
    wasGrounded = false;
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCSpriteFrame* run = cache->spriteFrameByName("run0001.png");
    CCSpriteFrame* jump = cache->spriteFrameByName("jump0001.png");
    // The new frames are retained before the old ones are released, so a repeated Init that finds
    // the same frames does not free them in between.
    CC_SAFE_RETAIN(run);
    CC_SAFE_RETAIN(jump);
    CC_SAFE_RELEASE(runFrame);
    CC_SAFE_RELEASE(jumpFrame);
    runFrame = run;
    jumpFrame = jump;

    sprite = runFrame ? CCSprite::createWithSpriteFrame(runFrame) : CCSprite::create();
    sprite->setPosition(CCPoint(0, 30));
    sprite->setScale(0.7f * CCDirector::sharedDirector()->getContentScaleFactor());
    addChild(sprite, 1, 2);
    CreateBody();
    return true;
}

void Player::CreateBody() {
    b2CircleShape circle;
    circle.m_radius = kRadius;
    BodySetup setup;
    setup.type = b2_dynamicBody;
    setup.position = b2Vec2(checkPoint.x / kPointsPerMetre, kStartHeight);
    setup.sensor = false;
    setup.friction = 0.0f;
    body = GameObject::CreateBody(setup, circle);
}

bool Player::TestGround() const {
    b2Vec2 p = body->GetPosition();
    p.y -= kRadius;
    p.y -= kProbeMargin;
    CollisionCallback callback(p);
    b2AABB box;
    box.lowerBound = p - b2Vec2(kProbeHalfSize, kProbeHalfSize);
    box.upperBound = p + b2Vec2(kProbeHalfSize, kProbeHalfSize);
    body->GetWorld()->QueryAABB(&callback, box);
    bool found = false;
    while (callback.fixtures.GetCount() > 0) {
        GameObject* object = FromFixture(callback.fixtures.Pop());
        // Only ground counts: standing on a coin, a checkpoint or any sensor is not standing.
        if (object && object->GetGameObjectType() == 0) found = true;
    }
    return found;
}

void Player::Update(float) {
    if (!body) return;
    grounded = TestGround();
    // Only changes of the ground test act, so the run animation starts once per landing rather
    // than every frame.
    if (grounded && !wasGrounded) {
        StartRun();
    } else if (wasGrounded && !grounded) {
        StartJump();
    }
    wasGrounded = grounded;
    ApplyControls();
    MoveToBody(body);
}

void Player::ApplyControls() {
    float tapTime = Game::GetTapTime();
    if (!Game::IsTapDown() && grounded && tapTime > 0) {
        // A jump needs the tap up, the player grounded and some hold time; a hold of 0.5 gives an
        // impulse of 150 + 75 = 225.
        body->ApplyLinearImpulse(b2Vec2(0, 150 + 150 * tapTime), body->GetPosition(), true);
        GameSound::PlayEffect("sfx/slam.caf");
    }
    b2Vec2 v = body->GetLinearVelocity();
    // Holding the tap also raises the floor speed: a hold of 0.4 gives 25 + 10 = 35 to the right.
    float minimumSpeed = kMinimumSpeed + kMinimumSpeed * tapTime;
    if (v.x < minimumSpeed) v.x = minimumSpeed;
    if (v.y < -kMaximumFallSpeed) v.y = -kMaximumFallSpeed;
    body->SetLinearVelocity(v);
}

void Player::StartRun() {
    grounded = true;
    RunFrameAnimation(sprite, "run%04d.png", 36, 5.0f);
    GameSound::PlayEffect("sfx/land.caf");
}

void Player::StartJump() {
    sprite->stopAllActions();
    grounded = false;
    if (jumpFrame) sprite->setDisplayFrame(jumpFrame);
}

}  // namespace tarravel
