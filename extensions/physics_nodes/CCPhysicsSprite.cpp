/*
 * Ties a sprite's placement to a Chipmunk body it does not own. Every position getter first copies
 * the body position into the node's stored point, and the position and rotation setters write to
 * the body. Rotation is converted between the node's clockwise degrees and the body's
 * counter-clockwise radians. nodeToParentTransform builds the affine matrix straight from the
 * body's position and rotation vector plus the node's anchor and scale. With no body attached,
 * every override falls through to CCSprite.
 */
#include "physics_nodes/CCPhysicsSprite.h"

#include "physics_nodes/cpcompat.h"
#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

namespace {

// 180 over pi and its inverse, for the degree and radian conversions below.
constexpr double kRadiansToDegrees = 57.29578;
constexpr float kDegreesToRadians = 0.017453292f;

// Shared by the create overloads: each passes the CCSprite initialiser it wants as a lambda that
// runs on the new sprite.
template <typename Init>
CCPhysicsSprite* createInitialised(Init init) {
    return ccAutoreleaseIfInitialised(new CCPhysicsSprite(), init);
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

CCPhysicsSprite* CCPhysicsSprite::create() { return ccCreateInitialised<CCPhysicsSprite>(); }

CCPhysicsSprite* CCPhysicsSprite::create(const char* fileName) {
    return createInitialised([&](CCPhysicsSprite* s) { return s->initWithFile(fileName); });
}

CCPhysicsSprite* CCPhysicsSprite::create(const char* fileName, const CCRect& rect) {
    return createInitialised([&](CCPhysicsSprite* s) { return s->initWithFile(fileName, rect); });
}

CCPhysicsSprite* CCPhysicsSprite::createWithTexture(CCTexture2D* texture) {
    return createInitialised([&](CCPhysicsSprite* s) { return s->initWithTexture(texture); });
}

CCPhysicsSprite* CCPhysicsSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return createInitialised([&](CCPhysicsSprite* s) { return s->initWithTexture(texture, rect); });
}

CCPhysicsSprite* CCPhysicsSprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    return createInitialised([&](CCPhysicsSprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

CCPhysicsSprite* CCPhysicsSprite::createWithSpriteFrameName(const char* spriteFrameName) {
    return createInitialised([&](CCPhysicsSprite* s) { return s->initWithSpriteFrameName(spriteFrameName); });
}

// ---- body ---------------------------------------------------------------------------------------

void CCPhysicsSprite::setCPBody(cpBody* body) {
    m_pBody = body;
    // The node's cached transform may be stale when the sprite falls back to it without a body.
    m_transformDirty = m_inverseDirty = true;
}

void CCPhysicsSprite::updatePosFromPhysics() {
    // Without a body the stored position is left untouched.
    if (!m_pBody) return;
    const cpVect pos = cpBodyGetPos(m_pBody);
    // Reading the body is not a change of the node: the transform is rebuilt from the body anyway.
    m_position = CCPoint(static_cast<float>(pos.x), static_cast<float>(pos.y));
}

// ---- position -----------------------------------------------------------------------------------

void CCPhysicsSprite::setPosition(const CCPoint& position) {
    if (!m_pBody) {
        CCSprite::setPosition(position);
        return;
    }
    // Only the body moves; m_position catches up the next time a getter reads the body.
    cpBodySetPos(m_pBody, cpv(double(position.x), double(position.y)));
}

const CCPoint& CCPhysicsSprite::getPosition() {
    updatePosFromPhysics();
    return CCSprite::getPosition();
}

void CCPhysicsSprite::getPosition(float* x, float* y) {
    updatePosFromPhysics();
    CCSprite::getPosition(x, y);
}

void CCPhysicsSprite::setPositionX(float x) {
    updatePosFromPhysics();
    CCSprite::setPositionX(x);
}

float CCPhysicsSprite::getPositionX() {
    updatePosFromPhysics();
    return CCSprite::getPositionX();
}

void CCPhysicsSprite::setPositionY(float y) {
    updatePosFromPhysics();
    CCSprite::setPositionY(y);
}

float CCPhysicsSprite::getPositionY() {
    updatePosFromPhysics();
    return CCSprite::getPositionY();
}

// ---- rotation -----------------------------------------------------------------------------------

void CCPhysicsSprite::setRotation(float rotation) {
    if (m_bIgnoreBodyRotation || !m_pBody) {
        CCSprite::setRotation(rotation);
        return;
    }
    // Negate and convert: 90 degrees becomes about -1.5708 radians, and getRotation reverses both
    // steps.
    const float radians = -(rotation * kDegreesToRadians);
    cpBodySetAngle(m_pBody, double(radians));
}

float CCPhysicsSprite::getRotation() {
    if (m_bIgnoreBodyRotation || !m_pBody) return CCSprite::getRotation();
    return static_cast<float>(-(cpBodyGetAngle(m_pBody) * kRadiansToDegrees));
}

// ---- transform ----------------------------------------------------------------------------------

CCAffineTransform CCPhysicsSprite::nodeToParentTransform() {
    if (!m_pBody) return CCSprite::nodeToParentTransform();

    cpVect rot;
    // When body rotation is ignored, the node's own rotationX is turned into a unit vector with
    // the same conversion setRotation uses.
    if (m_bIgnoreBodyRotation) {
        const float radians = -m_rotationX * kDegreesToRadians;
        rot = cpvforangle(double(radians));
    } else {
        rot = cpBodyGetRot(m_pBody);
    }

    const double ax = m_anchorPointInPoints.x;
    const double ay = m_anchorPointInPoints.y;
    const double sx = m_scaleX;
    const double sy = m_scaleY;
    const cpVect p = cpBodyGetPos(m_pBody);

    // The position is the body position plus the rotated, scaled, negated anchor offset. For rot
    // (0,1), anchor (10,20), scale 1 and body at (100,100): x = 100 - 1*-20 = 120 and y = 100 +
    // 1*-10 = 90. The anchor therefore lands exactly on the body.
    float x = static_cast<float>(p.x + rot.x * -ax * sx - rot.y * -ay * sy);
    float y = static_cast<float>(p.y + rot.y * -ax * sx + rot.x * -ay * sy);
    // When the anchor is ignored for positioning, the anchor offset in points is added back.
    if (m_ignoreAnchorPointForPosition) {
        x += m_anchorPointInPoints.x;
        y += m_anchorPointInPoints.y;
    }

    // The columns are the rotation scaled by sx and its perpendicular scaled by sy; the result is
    // cached in m_transform as well as returned.
    m_transform =
        CCAffineTransformMake(static_cast<float>(rot.x * sx), static_cast<float>(rot.y * sx),
                              static_cast<float>(-rot.y * sy), static_cast<float>(rot.x * sy), x, y);
    return m_transform;
}

}  // namespace extension
}  // namespace tarra
