// The Chipmunk 6 calls the physics nodes are written against, mapped onto Chipmunk 7 (the version
// Debian ships, built with double cpFloat). Chipmunk 7 renamed several body calls, dropped the
// constraint class queries and keeps the world-space shape geometry private, so each v6 call or
// field read is one small inline function here. World coordinates are computed from the body's
// current transform rather than read from the shape's cache, which Chipmunk refreshes only when
// the space steps.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

namespace tarra {
namespace extension {

// ---- bodies -------------------------------------------------------------------------------------

inline cpVect cpBodyGetPos(const cpBody* body) { return cpBodyGetPosition(body); }
inline void cpBodySetPos(cpBody* body, cpVect pos) { cpBodySetPosition(body, pos); }
// The rotation vector (cosine, sine of the angle).
inline cpVect cpBodyGetRot(const cpBody* body) { return cpBodyGetRotation(body); }
inline cpVect cpBodyLocal2World(const cpBody* body, cpVect v) { return cpBodyLocalToWorld(body, v); }
// A body that belongs to no space.
inline bool cpBodyIsRogue(const cpBody* body) { return cpBodyGetSpace(body) == nullptr; }
// Seconds the body has been at rest (infinite for static bodies).
inline cpFloat cpBodyGetIdleTime(const cpBody* body) { return body->sleeping.idleTime; }

// ---- shapes -------------------------------------------------------------------------------------

inline cpShapeType cpShapeGetType(const cpShape* shape) { return shape->klass->type; }

inline cpVect cpCircleShapeGetWorldCenter(const cpShape* circle) {
    return cpBodyLocalToWorld(cpShapeGetBody(circle), cpCircleShapeGetOffset(circle));
}
inline cpVect cpSegmentShapeGetWorldA(const cpShape* segment) {
    return cpBodyLocalToWorld(cpShapeGetBody(segment), cpSegmentShapeGetA(segment));
}
inline cpVect cpSegmentShapeGetWorldB(const cpShape* segment) {
    return cpBodyLocalToWorld(cpShapeGetBody(segment), cpSegmentShapeGetB(segment));
}
inline int cpPolyShapeGetNumVerts(const cpShape* poly) { return cpPolyShapeGetCount(poly); }
inline cpVect cpPolyShapeGetWorldVert(const cpShape* poly, int index) {
    return cpBodyLocalToWorld(cpShapeGetBody(poly), cpPolyShapeGetVert(poly, index));
}

// ---- constraints --------------------------------------------------------------------------------

// The joint kinds the v6 class queries (cpPinJointGetClass() ...) told apart.
enum class cpConstraintKind { Pin, Slide, Pivot, Groove, DampedSpring, Other };

inline cpConstraintKind cpConstraintGetKind(const cpConstraint* constraint) {
    if (cpConstraintIsPinJoint(constraint)) return cpConstraintKind::Pin;
    if (cpConstraintIsSlideJoint(constraint)) return cpConstraintKind::Slide;
    if (cpConstraintIsPivotJoint(constraint)) return cpConstraintKind::Pivot;
    if (cpConstraintIsGrooveJoint(constraint)) return cpConstraintKind::Groove;
    if (cpConstraintIsDampedSpring(constraint)) return cpConstraintKind::DampedSpring;
    return cpConstraintKind::Other;
}

// Anchor 1 (on body A) and anchor 2 (on body B) of a pin, slide or pivot joint, and anchor 2 of a
// groove joint, in their bodies' local coordinates; the zero vector for other joints.
inline cpVect cpConstraintGetAnchr1(const cpConstraint* constraint) {
    switch (cpConstraintGetKind(constraint)) {
        case cpConstraintKind::Pin:
            return cpPinJointGetAnchorA(constraint);
        case cpConstraintKind::Slide:
            return cpSlideJointGetAnchorA(constraint);
        case cpConstraintKind::Pivot:
            return cpPivotJointGetAnchorA(constraint);
        default:
            return cpvzero;
    }
}
inline cpVect cpConstraintGetAnchr2(const cpConstraint* constraint) {
    switch (cpConstraintGetKind(constraint)) {
        case cpConstraintKind::Pin:
            return cpPinJointGetAnchorB(constraint);
        case cpConstraintKind::Slide:
            return cpSlideJointGetAnchorB(constraint);
        case cpConstraintKind::Pivot:
            return cpPivotJointGetAnchorB(constraint);
        case cpConstraintKind::Groove:
            return cpGrooveJointGetAnchorB(constraint);
        default:
            return cpvzero;
    }
}

}  // namespace extension
}  // namespace tarra
