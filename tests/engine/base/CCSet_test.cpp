/*
 * Checks the set's membership and reference rules. An object is retained once however often it is
 * added, removing a non-member does nothing, and duplicate() gives an independent set that retains
 * each member again. removeAllObjects releases each member once. Iteration follows ascending
 * pointer order, and anyObject gives the first member in it. The CCObject copy protocol gives null
 * for a set, while the set's own copy() returns a real set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Tracked.h"
#include "base/CCArray.h"
#include "base/CCSet.h"

using namespace tarra;
using tarra_test::PoolTest;
using tarra_test::Tracked;

namespace {

using SetTest = PoolTest;

TEST_F(SetTest, MembersAreUniqueAndRetainedOnce) {
    Tracked* a = new Tracked();
    Tracked* b = new Tracked();
    CCSet* set = new CCSet();
    EXPECT_EQ(set->anyObject(), nullptr);
    set->addObject(a);
    set->addObject(a);
    EXPECT_EQ(set->count(), 1u);
    // The count is 2: the creator's reference plus one from the set, despite the two adds.
    EXPECT_EQ(a->retainCount(), 2u);
    set->removeObject(b);  // not a member
    EXPECT_EQ(b->retainCount(), 1u);
    EXPECT_TRUE(set->containsObject(a));
    EXPECT_FALSE(set->containsObject(b));

    set->addObject(b);
    CCSet* dup = set->duplicate();
    // The duplicate retains each member itself, taking a to 3.
    EXPECT_EQ(a->retainCount(), 3u);
    EXPECT_EQ(dup->count(), 2u);
    dup->removeObject(a);
    EXPECT_TRUE(set->containsObject(a));  // the duplicate is independent
    dup->release();
    set->release();
    // Releasing both sets returns each member to the creator's single reference.
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 1u);
    a->release();
    b->release();
}

TEST_F(SetTest, IterationFollowsAddressOrder) {
    std::vector<Tracked*> objs;
    CCSet* set = CCSet::create();
    for (int i = 0; i < 8; ++i) {
        objs.push_back(new Tracked(i));
        set->addObject(objs.back());
        objs.back()->release();
    }
    std::vector<CCObject*> seen(set->begin(), set->end());
    ASSERT_EQ(seen.size(), 8u);
    // std::less gives a total order over pointers, so the comparison is valid even for separate
    // allocations.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_TRUE(std::less<CCObject*>()(seen[i - 1], seen[i]));
    EXPECT_EQ(set->anyObject(), seen.front());
}

TEST_F(SetTest, RemoveAllReleasesEachMemberOnce) {
    std::vector<int> died;
    CCSet* set = new CCSet();
    for (int i = 0; i < 3; ++i) {
        Tracked* t = new Tracked(i, &died);
        set->addObject(t);
        t->release();
    }
    set->removeAllObjects();
    // All three die because the set held their only references.
    EXPECT_EQ(died.size(), 3u);
    EXPECT_EQ(set->count(), 0u);
    set->release();
}

TEST_F(SetTest, CopyProtocolGivesNull) {
    CCSet* set = CCSet::create();
    EXPECT_EQ(static_cast<CCObject*>(set)->copy(), nullptr);
    CCSet* own = set->copy();  // the set's own copy is a real one
    EXPECT_NE(own, nullptr);
    own->release();
}

}  // namespace
