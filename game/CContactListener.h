// Keeps the fixture pairs that touch in the level's physics world, in the order they began. The
// game layer's update walks the list to decide coins, checkpoints, deaths and the level end.
#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace tarravel {

struct ContactData {
    b2Fixture* fixtureA;
    b2Fixture* fixtureB;
    // Ordered: (A, B) is not (B, A).
    bool operator==(const ContactData& other) const {
        return fixtureA == other.fixtureA && fixtureB == other.fixtureB;
    }
};

class CContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    const std::vector<ContactData>& GetContacts() const { return contacts; }

private:
    std::vector<ContactData> contacts;
};

}  // namespace tarravel
