// The contact listener keeps the touching fixture pairs in the order they began.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <vector>

#include "CContactListener.h"

using tarravel::CContactListener;
using tarravel::ContactData;

namespace {

// Three real contacts of a row of overlapping boxes (0-1, 1-2, 2-3), fed to a listener by hand.
class ContactListenerTest : public ::testing::Test {
protected:
    // Boxes 2 wide with centres 1.5 apart overlap only their neighbours (3 is not less than 2), so
    // one step makes exactly three contacts. This world has no listener, so the test feeds the
    // contacts by hand.
    ContactListenerTest() : world(b2Vec2(0, 0)) {
        for (int i = 0; i < 4; ++i) addBox(b2Vec2(1.5f * static_cast<float>(i), 0));
        world.Step(1.0f / 60, 3, 2);
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) contacts.push_back(c);
    }

    void addBox(const b2Vec2& position) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        b2PolygonShape box;
        box.SetAsBox(1, 1);
        // Sensor fixtures report overlap without pushing the boxes apart.
        world.CreateBody(&def)->CreateFixture(&box, 1)->SetSensor(true);
    }

    // Builds the entry in fixture A, B order, the form the listener is expected to store.
    static ContactData pair(b2Contact* c) { return {c->GetFixtureA(), c->GetFixtureB()}; }

    b2World world;
    std::vector<b2Contact*> contacts;
    CContactListener listener;
};

TEST_F(ContactListenerTest, EndRemovesTheFirstEqualPairAndKeepsTheOthersInOrder) {
    ASSERT_EQ(contacts.size(), 3u);
    b2Contact *p = contacts[0], *q = contacts[1], *r = contacts[2];
    struct Case {
        const char* what;
        std::vector<std::pair<bool, b2Contact*>> events;  // true = begin
        std::vector<b2Contact*> expected;
    };
    // An end removes only the first entry equal to its pair. An end with no matching entry changes
    // nothing, and the remaining entries keep their begin order.
    const Case cases[] = {
        {"begin P, begin Q, end P", {{true, p}, {true, q}, {false, p}}, {q}},
        {"end of a pair never recorded", {{true, p}, {false, q}}, {p}},
        {"two equal entries, one end", {{true, p}, {true, p}, {false, p}}, {p}},
        {"middle entry removed", {{true, p}, {true, q}, {true, r}, {false, q}}, {p, r}},
        {"first of two equal entries removed", {{true, p}, {true, q}, {true, p}, {false, p}}, {q, p}},
    };
    for (const Case& test : cases) {
        // A new listener per case keeps entries from one case out of the next.
        CContactListener fresh;
        for (const auto& event : test.events) {
            if (event.first) {
                fresh.BeginContact(event.second);
            } else {
                fresh.EndContact(event.second);
            }
        }
        std::vector<ContactData> expected;
        for (b2Contact* c : test.expected) expected.push_back(pair(c));
        EXPECT_EQ(fresh.GetContacts(), expected) << test.what;
    }
}

TEST(ContactDataTest, PairsAreOrdered) {
    // These addresses are only compared, never dereferenced.
    auto* a = reinterpret_cast<b2Fixture*>(0x10);
    auto* b = reinterpret_cast<b2Fixture*>(0x20);
    EXPECT_TRUE((ContactData{a, b} == ContactData{a, b}));
    // Equality compares the pair in order, so swapping the fixtures gives a different entry.
    EXPECT_FALSE((ContactData{a, b} == ContactData{b, a}));
}

TEST_F(ContactListenerTest, DestroyingATouchingBodyEndsItsContactInTheList) {
    b2World live(b2Vec2(0, 0));
    live.SetContactListener(&listener);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2Body* first = live.CreateBody(&def);
    first->CreateFixture(&box, 1)->SetSensor(true);
    // Half a unit apart, the sensor box and the solid box overlap, so one step reports one begin
    // to the listener.
    def.position.Set(0.5f, 0);
    b2Body* second = live.CreateBody(&def);
    second->CreateFixture(&box, 1);
    live.Step(1.0f / 60, 3, 2);
    ASSERT_EQ(listener.GetContacts().size(), 1u);

    // Box2D ends the touching contacts of a destroyed body, so the listener gets an end before
    // this call returns.
    live.DestroyBody(first);
    EXPECT_TRUE(listener.GetContacts().empty());
    live.SetContactListener(nullptr);
}

}  // namespace
