/*
 * Checks the base object model: ids from a shared counter, reference counting, the default copy
 * and equality, and how autorelease pools record, drain and discard objects. Most tests use the
 * pool fixture, which purges the pool manager before and after each test; its drain() pops the
 * current pool. The ObjectIdTest and TypeInfoTest cases run without the fixture. A Tracked object
 * writes its tag into a log when destroyed, so the tests can read both whether and in which order
 * objects died. The type-name hash is checked against values worked out from its formula.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "Tracked.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCObject.h"
#include "base/CCPoolManager.h"
#include "base/TypeInfo.h"
#include "base/ccEngineVersion.h"

using namespace tarra;
using tarra_test::PoolTest;
using tarra_test::Tracked;

namespace {

using ObjectTest = PoolTest;

// Asking for the current pool creates one on demand, so this never meets a missing pool.
unsigned int poolCount(CCPoolManager* manager) { return manager->getCurrentPool()->count(); }

TEST(ObjectIdTest, FirstObjectOfTheProcessHasIdOne) {
    // A fresh process, so that no object exists before this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe death-test style re-runs the test binary for the child, so no object exists
    // there before this one. The result comes back through the exit code.
    EXPECT_EXIT(
        {
            CCObject* first = new CCObject();
            const unsigned int id = first->m_uID;
            first->release();
            std::exit(id == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ObjectIdTest, IdsAreConsecutiveAndCopiesAreNewObjects) {
    CCObject a;
    CCObject b;
    // Each construction takes the next id, so two objects made in a row differ by one.
    EXPECT_EQ(b.m_uID, a.m_uID + 1);
    b.retain();
    CCObject c(b);  // a copy-constructed object is new: its own id, count 1
    EXPECT_EQ(c.m_uID, b.m_uID + 1);
    EXPECT_EQ(c.retainCount(), 1u);
    // Undoes the retain above, so b returns to count 1 before its stack lifetime ends.
    b.release();
}

TEST(ObjectIdTest, IdsStayUniqueWhenThreadsConstructAtOnce) {
    // A loader thread constructs objects while the main thread does; no id may be handed out twice.
    constexpr int kThreads = 4;
    constexpr int kPerThread = 20000;
    std::vector<std::vector<unsigned int>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < kPerThread; ++i) {
                CCObject* o = new CCObject();
                ids[static_cast<size_t>(t)].push_back(o->m_uID);
                o->release();
            }
        });
    }
    for (std::thread& th : threads) th.join();
    std::set<unsigned int> unique;
    for (const auto& list : ids) unique.insert(list.begin(), list.end());
    // 4 * 20000 = 80000 ids in all. Any repeated id would make the set smaller than that.
    EXPECT_EQ(unique.size(), static_cast<size_t>(kThreads * kPerThread));
}

TEST(ObjectIdTest, AssignmentCopiesEveryField) {
    CCObject a;
    CCObject b;
    a.retain();
    // Unlike copy construction, assignment copies the id and the count of 2 as well.
    b = a;
    EXPECT_EQ(b.m_uID, a.m_uID);
    EXPECT_EQ(b.retainCount(), 2u);
    // Each object has count 2 at this point, and one release apiece brings both back to 1 before
    // they leave the stack.
    a.release();
    b.release();
}

TEST_F(ObjectTest, RetainReleaseAndSingleReference) {
    std::vector<int> died;
    Tracked* o = new Tracked(1, &died);
    // A fresh object starts at count 1, which counts as a single reference.
    EXPECT_TRUE(o->isSingleReference());
    o->retain();
    EXPECT_EQ(o->retainCount(), 2u);
    EXPECT_FALSE(o->isSingleReference());
    o->release();
    EXPECT_TRUE(died.empty());
    // The second release reaches zero, destroys the object and logs tag 1.
    o->release();
    EXPECT_EQ(died, std::vector<int>{1});
}

TEST_F(ObjectTest, BaseClassHasNoCopyAndIdentityEquality) {
    CCObject* a = new CCObject();
    CCObject* b = new CCObject();
    // The base copy() gives null, and isEqual compares pointers only.
    EXPECT_EQ(a->copy(), nullptr);
    EXPECT_TRUE(a->isEqual(a));
    EXPECT_FALSE(a->isEqual(b));
    a->release();
    b->release();
}

TEST_F(ObjectTest, AutoreleasedObjectDiesAtTheNextDrain) {
    std::vector<int> died;
    Tracked* o = new Tracked(1, &died);
    // Autorelease leaves the count alone. It records the object in the current pool and raises its
    // autorelease count.
    o->autorelease();
    EXPECT_EQ(o->retainCount(), 1u);
    EXPECT_EQ(o->getAutoreleaseCount(), 1u);
    drain();
    EXPECT_EQ(died, std::vector<int>{1});
}

TEST_F(ObjectTest, RetainedAutoreleasedObjectSurvivesTheDrain) {
    Tracked* o = new Tracked();
    o->autorelease();
    // This retain offsets the release the drain will make. The drain then leaves count 1 and
    // clears the autorelease count.
    o->retain();
    drain();
    EXPECT_EQ(o->retainCount(), 1u);
    EXPECT_EQ(o->getAutoreleaseCount(), 0u);
    o->release();
}

TEST_F(ObjectTest, TwoAutoreleasesAreTwoEntriesAndTwoReleases) {
    std::vector<int> died;
    Tracked* o = new Tracked(1, &died);
    o->retain();
    o->autorelease();
    // Each autorelease is its own pool entry. The retain puts the count at 2, so the drain's two
    // releases destroy the object exactly once.
    o->autorelease();
    EXPECT_EQ(o->getAutoreleaseCount(), 2u);
    EXPECT_EQ(poolCount(CCPoolManager::sharedPoolManager()), 2u);
    drain();
    EXPECT_EQ(died, std::vector<int>{1});
}

TEST_F(ObjectTest, DrainReleasesFromTheLastEntryToTheFirst) {
    std::vector<int> died;
    // Tags 1 to 4 go into the pool in order. The reversed log shows the drain walking from the
    // newest entry.
    for (int tag = 1; tag <= 4; ++tag) (new Tracked(tag, &died))->autorelease();
    drain();
    EXPECT_EQ(died, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(ObjectTest, AutoreleaseBeforeAnyPushCreatesTheFirstPool) {
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    (new Tracked())->autorelease();
    // Reached with no push before it, so this is the pool created on demand.
    CCAutoreleasePool* first = manager->getCurrentPool();
    EXPECT_EQ(first->count(), 1u);
    manager->pop();
    EXPECT_EQ(manager->getCurrentPool(), first);  // no second pool was made
}

TEST_F(ObjectTest, PopBeforeAnyPushDoesNothing) {
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    // Two pops with no pool present do nothing.
    manager->pop();
    manager->pop();
    // The first pool appears only on demand, after the pops.
    EXPECT_NE(manager->getCurrentPool(), nullptr);
}

TEST_F(ObjectTest, PopNeverRemovesTheLastPool) {
    std::vector<int> died;
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    manager->push();
    CCAutoreleasePool* bottom = manager->getCurrentPool();
    (new Tracked(1, &died))->autorelease();
    manager->push();
    CCAutoreleasePool* top = manager->getCurrentPool();
    EXPECT_NE(top, bottom);
    (new Tracked(2, &died))->autorelease();

    manager->pop();  // destroys the top pool, draining only its objects
    EXPECT_EQ(died, std::vector<int>{2});
    EXPECT_EQ(manager->getCurrentPool(), bottom);

    manager->pop();  // the bottom pool is drained but stays
    EXPECT_EQ(died, (std::vector<int>{2, 1}));
    EXPECT_EQ(manager->getCurrentPool(), bottom);
    (new Tracked(3, &died))->autorelease();
    // The drained bottom pool keeps accepting objects and drains again on the next pop.
    manager->pop();
    EXPECT_EQ(died, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(manager->getCurrentPool(), bottom);
}

TEST_F(ObjectTest, ObjectDestroyedWhilePooledLeavesNoEntryBehind) {
    std::vector<int> died;
    Tracked* keep = new Tracked(2, &died);
    keep->autorelease();
    keep->retain();
    Tracked* o = new Tracked(1, &died);
    o->retain();
    o->autorelease();
    o->autorelease();
    // A faulty owner gives away the two references the pool holds: the object dies still pooled.
    o->release();
    o->release();
    EXPECT_EQ(died, std::vector<int>{1});
    // Only keep's entry is left. Both entries of the destroyed object went when it died.
    EXPECT_EQ(poolCount(CCPoolManager::sharedPoolManager()), 1u);
    drain();  // must neither touch the destroyed object nor lose the other entry
    // keep had count 2 from its retain, and the drain's single release leaves 1.
    EXPECT_EQ(keep->retainCount(), 1u);
    keep->release();
    EXPECT_EQ(died, (std::vector<int>{1, 2}));
}

TEST_F(ObjectTest, ObjectDestroyedWhileInALowerPoolLeavesNoEntryBehind) {
    std::vector<int> died;
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    manager->push();
    Tracked* o = new Tracked(1, &died);
    o->autorelease();
    // The object's entry sits in the bottom pool, under a newer pool, when it dies.
    manager->push();
    o->release();  // over-release: the bottom pool's reference is gone
    EXPECT_EQ(died, std::vector<int>{1});
    manager->pop();
    manager->pop();  // draining the bottom pool must not release the destroyed object
    EXPECT_EQ(died, std::vector<int>{1});
}

TEST_F(ObjectTest, PurgeDrainsEveryPool) {
    std::vector<int> died;
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    (new Tracked(1, &died))->autorelease();
    manager->push();
    (new Tracked(2, &died))->autorelease();
    // Purging with two pools stacked drains both.
    CCPoolManager::purgePoolManager();
    EXPECT_EQ(died, (std::vector<int>{1, 2}));  // bottom pool first
    CCPoolManager::purgePoolManager();          // nothing when there is none
}

TEST(TypeInfoTest, HashOfKnownNames) {
    struct Case {
        const char* name;
        long hash;
    };
    // Worked by hand: h = (h * 16777619) ^ toupper(byte), 32-bit.
    const Case cases[] = {
        {"", 0},
        {"A", 0x41},
        {"a", 0x41},
        {"ab", static_cast<long>((0x41u * 16777619u) ^ 0x42u)},
    };
    // The empty name gives 0, so the hash starts from 0. A single letter gives its upper-case code
    // in either case, since 0 * 16777619 ^ 0x41 = 0x41.
    for (const Case& c : cases) EXPECT_EQ(ccHashTypeName(c.name), c.hash) << '"' << c.name << '"';
}

TEST(TypeInfoTest, HashIgnoresCaseAndIsZeroExtended) {
    const char* name = typeid(CCObject).name();
    std::string upper(name);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Upper-casing the platform's type name must not change its hash.
    EXPECT_EQ(ccHashTypeName(name), ccHashTypeName(upper.c_str()));
    // High bit set in 32 bits must stay positive in 64.
    EXPECT_EQ(ccHashTypeName("\x80\x80\x80"),
              static_cast<long>((((0x80u * 16777619u) ^ 0x80u) * 16777619u) ^ 0x80u));
    EXPECT_GE(ccHashTypeName("\x80\x80\x80"), 0);
}

TEST(EngineVersionTest, IsTwoTwoOne) { EXPECT_STREQ(ccEngineVersion(), "2.2.1"); }

}  // namespace
