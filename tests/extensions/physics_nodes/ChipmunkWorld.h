// A Chipmunk space for tests that frees itself with every body, shape and joint added to it, and
// a body owned outside any space for the sprite tests.
#pragma once

#include <chipmunk/chipmunk.h>

#include <memory>
#include <vector>

namespace tarra_test {

struct BodyDeleter {
    void operator()(cpBody* body) const { cpBodyFree(body); }
};
using BodyPtr = std::unique_ptr<cpBody, BodyDeleter>;

// A dynamic body of mass 1 and moment 1 in no space, at `x, y` turned by `angle` radians.
inline BodyPtr makeBody(double x, double y, double angle = 0.0) {
    BodyPtr body(cpBodyNew(1.0, 1.0));
    cpBodySetPosition(body.get(), cpv(x, y));
    cpBodySetAngle(body.get(), angle);
    return body;
}

class ChipmunkWorld {
public:
    ChipmunkWorld() : m_space(cpSpaceNew()) {}
    ~ChipmunkWorld() {
        for (cpConstraint* c : m_constraints) {
            cpSpaceRemoveConstraint(m_space, c);
            cpConstraintFree(c);
        }
        for (cpShape* s : m_shapes) {
            cpSpaceRemoveShape(m_space, s);
            cpShapeFree(s);
        }
        for (cpBody* b : m_bodies) {
            cpSpaceRemoveBody(m_space, b);
            cpBodyFree(b);
        }
        cpSpaceFree(m_space);
    }
    ChipmunkWorld(const ChipmunkWorld&) = delete;
    ChipmunkWorld& operator=(const ChipmunkWorld&) = delete;

    cpSpace* space() const { return m_space; }

    cpBody* body(double x, double y, double angle = 0.0) {
        cpBody* b = cpSpaceAddBody(m_space, cpBodyNew(1.0, 1.0));
        cpBodySetPosition(b, cpv(x, y));
        cpBodySetAngle(b, angle);
        m_bodies.push_back(b);
        return b;
    }
    cpShape* circle(cpBody* b, double radius, cpVect offset = cpvzero) {
        return add(cpCircleShapeNew(b, radius, offset));
    }
    cpShape* segment(cpBody* b, cpVect a, cpVect c, double radius) {
        return add(cpSegmentShapeNew(b, a, c, radius));
    }
    cpShape* box(cpBody* b, double width, double height) { return add(cpBoxShapeNew(b, width, height, 0.0)); }
    cpConstraint* joint(cpConstraint* c) {
        cpSpaceAddConstraint(m_space, c);
        m_constraints.push_back(c);
        return c;
    }

private:
    cpShape* add(cpShape* s) {
        cpSpaceAddShape(m_space, s);
        m_shapes.push_back(s);
        return s;
    }

    cpSpace* m_space;
    std::vector<cpBody*> m_bodies;
    std::vector<cpShape*> m_shapes;
    std::vector<cpConstraint*> m_constraints;
};

}  // namespace tarra_test
