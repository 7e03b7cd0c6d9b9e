/*
 * Adds a contact's fixture pair when it begins and removes it when it ends; PreSolve and PostSolve
 * do nothing.
 */
#include "CContactListener.h"

#include <algorithm>

namespace tarravel {

void CContactListener::BeginContact(b2Contact* contact) {
    contacts.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

void CContactListener::EndContact(b2Contact* contact) {
    ContactData ended{contact->GetFixtureA(), contact->GetFixtureB()};
    // Only the first equal pair is erased; a pair that is not found is ignored.
    auto found = std::find(contacts.begin(), contacts.end(), ended);
    if (found != contacts.end()) contacts.erase(found);
}

void CContactListener::PreSolve(b2Contact*, const b2Manifold*) {}

void CContactListener::PostSolve(b2Contact*, const b2ContactImpulse*) {}

}  // namespace tarravel
