/*
 * Tests the engine's reference-counted object array and the plain ccCArray record beneath it.
 * ArrayTest creates six Tracked objects tagged 0 to 5; each holds one reference released in
 * TearDown, so tests can read retain counts and, through died, the order in which objects are
 * destroyed. tags reads an array back as tags, and arrayOf builds a new array from chosen objects,
 * which the test then releases. The checks cover capacity growth, lookups on empty input, the
 * order kept by inserts and removals, deep and shallow copies, the walking macros, and the raw
 * value functions staying in bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Tracked.h"
#include "base/CCArray.h"
#include "base/CCSet.h"
#include "base/CCString.h"

using namespace tarra;
using tarra_test::PoolTest;
using tarra_test::Tracked;

namespace {

// Owns a handful of Tracked objects for one test and checks their counts.
class ArrayTest : public PoolTest {
protected:
    // Each object starts with the one reference from new, which TearDown releases, so tests that
    // check counts expect 1 once their arrays are gone.
    void SetUp() override {
        PoolTest::SetUp();
        for (int i = 0; i < 6; ++i) objs.push_back(new Tracked(i, &died));
    }
    void TearDown() override {
        for (Tracked* o : objs) o->release();
        PoolTest::TearDown();
    }
    // Tags of the array's objects in index order.
    static std::vector<int> tags(CCArray* arr) {
        std::vector<int> out;
        for (unsigned int i = 0; i < arr->count(); ++i)
            out.push_back(static_cast<Tracked*>(arr->objectAtIndex(i))->tag());
        return out;
    }
    // The array comes from new, not create, so the caller must release it; each added object gains
    // one reference.
    CCArray* arrayOf(std::initializer_list<int> which) {
        CCArray* arr = new CCArray();
        for (int i : which) arr->addObject(objs[static_cast<size_t>(i)]);
        return arr;
    }

    // Tags of Tracked objects, in the order they are destroyed.
    std::vector<int> died;
    std::vector<Tracked*> objs;
};

TEST_F(ArrayTest, CapacityStartsAtOneAndOnlyDoubles) {
    CCArray* arr = new CCArray();
    EXPECT_EQ(arr->count(), 0u);
    std::vector<unsigned int> capacities{arr->capacity()};
    for (int i = 0; i < 5; ++i) {
        arr->addObject(objs[0]);
        capacities.push_back(arr->capacity());
    }
    // One object fits the first capacity of 1; the second add doubles it to 2, the third to 4, and
    // the fifth to 8.
    EXPECT_EQ(capacities, (std::vector<unsigned int>{1, 1, 2, 4, 4, 8}));
    // One reference from the fixture plus one for each of the five slots.
    EXPECT_EQ(objs[0]->retainCount(), 6u);  // one reference per slot
    arr->release();
    EXPECT_EQ(objs[0]->retainCount(), 1u);

    struct Case {
        unsigned int requested, capacity;
    };
    // A request of 0 still gives room for one object; other requests are kept as given.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{7, 7}}) {
        EXPECT_EQ(CCArray::createWithCapacity(c.requested)->capacity(), c.capacity) << c.requested;
    }
    CCArray* bulk = CCArray::createWithCapacity(3);
    CCArray* five = arrayOf({0, 1, 2, 3, 4});
    bulk->addObjectsFromArray(five);  // doubles until 0 + 5 fits: 3 -> 6
    EXPECT_EQ(bulk->capacity(), 6u);
    five->release();
}

TEST_F(ArrayTest, LookupsAndEmptyArrays) {
    CCArray* empty = CCArray::create();
    EXPECT_EQ(empty->lastObject(), nullptr);
    EXPECT_EQ(empty->randomObject(), nullptr);
    // An absent object gives the largest unsigned int as its index.
    EXPECT_EQ(empty->indexOfObject(objs[0]), 4294967295u);
    EXPECT_FALSE(empty->containsObject(objs[0]));

    CCArray* one = CCArray::createWithObject(objs[3]);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(one->randomObject(), objs[3]);

    CCArray* arr = arrayOf({0, 1, 0});
    // Lookup returns the first of the two slots holding objs[0].
    EXPECT_EQ(arr->indexOfObject(objs[0]), 0u);
    EXPECT_EQ(arr->indexOfObject(objs[1]), 1u);
    EXPECT_EQ(arr->lastObject(), objs[0]);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(arr->containsObject(arr->randomObject()));
    arr->release();
}

TEST_F(ArrayTest, InsertRemoveReplaceKeepOrderAndCounts) {
    CCArray* arr = arrayOf({0, 1, 2});
    arr->insertObject(objs[3], 3);  // index == count appends
    arr->insertObject(objs[4], 0);
    EXPECT_EQ(tags(arr), (std::vector<int>{4, 0, 1, 2, 3}));

    arr->removeObjectAtIndex(0);
    arr->removeLastObject();
    EXPECT_EQ(tags(arr), (std::vector<int>{0, 1, 2}));
    // Removal released the array's reference, leaving only the fixture's.
    EXPECT_EQ(objs[4]->retainCount(), 1u);

    arr->replaceObjectAtIndex(1, objs[5]);
    EXPECT_EQ(tags(arr), (std::vector<int>{0, 5, 2}));
    EXPECT_EQ(objs[1]->retainCount(), 1u);  // released exactly once

    // Fast removal fills slot 0 with the last object, so [0, 5, 2] becomes [2, 5].
    arr->fastRemoveObjectAtIndex(0);
    EXPECT_EQ(tags(arr), (std::vector<int>{2, 5}));

    arr->addObject(objs[2]);
    arr->removeObject(objs[2]);  // only the first occurrence
    EXPECT_EQ(tags(arr), (std::vector<int>{5, 2}));
    arr->removeObject(objs[0]);  // absent: nothing
    // The fixture's reference plus the one slot still holding it.
    EXPECT_EQ(objs[2]->retainCount(), 2u);

    arr->removeObject(objs[2], false);  // removal without release hands the reference over
    EXPECT_EQ(objs[2]->retainCount(), 2u);
    // The test now owns the reference the array gave up, and releases it.
    objs[2]->release();

    arr->exchangeObject(objs[5], objs[0]);  // one absent: nothing
    arr->addObject(objs[0]);
    // With both present, the two swap places, turning [5, 0] into [0, 5].
    arr->exchangeObject(objs[5], objs[0]);
    EXPECT_EQ(tags(arr), (std::vector<int>{0, 5}));
    arr->release();
    for (Tracked* o : objs) EXPECT_EQ(o->retainCount(), 1u);
}

TEST_F(ArrayTest, FastRemovalMovesTheLastObjectIn) {
    CCArray* arr = arrayOf({0, 1, 2});
    arr->fastRemoveObjectAtIndex(0);
    EXPECT_EQ(tags(arr), (std::vector<int>{2, 1}));
    arr->fastRemoveObject(objs[2]);
    EXPECT_EQ(tags(arr), (std::vector<int>{1}));
    arr->release();
}

TEST_F(ArrayTest, RemoveObjectsInArrayTakesFirstOccurrences) {
    CCArray* arr = arrayOf({0, 1, 0, 2, 1});
    CCArray* minus = arrayOf({0, 1});
    // Removing 0 then 1 by first occurrence turns [0, 1, 0, 2, 1] into [1, 0, 2, 1] and then [0,
    // 2, 1].
    arr->removeObjectsInArray(minus);
    EXPECT_EQ(tags(arr), (std::vector<int>{0, 2, 1}));
    ccArrayFullRemoveArray(arr->data, minus->data);  // every occurrence, order kept
    EXPECT_EQ(tags(arr), (std::vector<int>{2}));
    arr->release();
    minus->release();
    for (Tracked* o : objs) EXPECT_EQ(o->retainCount(), 1u);
}

TEST_F(ArrayTest, ReverseSwapsAroundTheMiddle) {
    // Sizes 0 to 6 cover the empty array, one object, and both even and odd counts.
    for (int n = 0; n <= 6; ++n) {
        CCArray* arr = new CCArray();
        std::vector<int> expected;
        for (int i = 0; i < n; ++i) {
            arr->addObject(objs[static_cast<size_t>(i)]);
            expected.insert(expected.begin(), i);
        }
        arr->reverseObjects();
        EXPECT_EQ(tags(arr), expected) << n << " objects";
        arr->release();
    }
}

TEST_F(ArrayTest, IsEqualToArrayWalksOnlyThisArray) {
    CCArray* ab = CCArray::createWithObjects(CCString::create("a"), CCString::create("b"), nullptr);
    CCArray* abc = CCArray::createWithObjects(CCString::create("a"), CCString::create("b"),
                                              CCString::create("c"), nullptr);
    CCArray* ax = CCArray::createWithObjects(CCString::create("a"), CCString::create("x"), nullptr);
    // Only this array's entries are compared, so a longer array with the same start counts as
    // equal, and an empty array equals any other.
    EXPECT_TRUE(ab->isEqualToArray(abc));
    EXPECT_FALSE(ab->isEqualToArray(ax));
    EXPECT_FALSE(abc->isEqualToArray(ab));  // the other is shorter: never read past it
    EXPECT_TRUE(CCArray::create()->isEqualToArray(ab));
}

TEST_F(ArrayTest, CreateWithObjectsStopsAtTheFirstNull) {
    // NULL in third place ends the list, so objs[2] is never added.
    CCArray* arr = CCArray::createWithObjects(objs[0], objs[1], NULL, objs[2], nullptr);
    EXPECT_EQ(tags(arr), (std::vector<int>{0, 1}));
    // A null first argument gives no array at all.
    EXPECT_EQ(CCArray::createWithObjects(nullptr, objs[0], nullptr), nullptr);
    CCArray* initialised = new CCArray();
    initialised->addObject(objs[3]);
    EXPECT_FALSE(initialised->initWithObjects(nullptr));
    EXPECT_EQ(initialised->count(), 0u);  // old storage freed, the object released
    EXPECT_EQ(objs[3]->retainCount(), 1u);
    initialised->release();
    drain();
    for (Tracked* o : objs) EXPECT_EQ(o->retainCount(), 1u);
}

TEST_F(ArrayTest, CopyIsDeepAndInitWithArrayIsShallow) {
    CCArray* src = CCArray::createWithObjects(CCString::create("a"), CCString::create("b"), nullptr);
    CCArray* deep = static_cast<CCArray*>(src->copy());
    ASSERT_EQ(deep->count(), 2u);
    EXPECT_EQ(deep->retainCount(), 1u);
    EXPECT_NE(deep->objectAtIndex(0), src->objectAtIndex(0));
    EXPECT_TRUE(deep->isEqualToArray(src));
    EXPECT_EQ(deep->objectAtIndex(0)->retainCount(), 1u);  // the copy holds the only reference
    deep->release();

    CCArray* viaCreate = CCArray::createWithArray(src);
    // createWithArray copies the objects too, unlike initWithArray below.
    EXPECT_NE(viaCreate->objectAtIndex(1), src->objectAtIndex(1));

    const unsigned int before = src->objectAtIndex(0)->retainCount();
    CCArray* shallow = new CCArray();
    shallow->initWithArray(src);
    // The shallow array's capacity matches the source's count of 2, and it shares and retains the
    // very same objects.
    EXPECT_EQ(shallow->capacity(), 2u);
    EXPECT_EQ(shallow->objectAtIndex(0), src->objectAtIndex(0));
    EXPECT_EQ(src->objectAtIndex(0)->retainCount(), before + 1);
    shallow->initWithArray(shallow);  // re-initialising from itself keeps its objects
    EXPECT_EQ(shallow->count(), 2u);
    EXPECT_EQ(src->objectAtIndex(0)->retainCount(), before + 1);
    shallow->release();
}

TEST_F(ArrayTest, CopyLeavesOutObjectsThatCannotBeCopied) {
    CCArray* src =
        CCArray::createWithObjects(CCString::create("a"), CCSet::create(), CCString::create("b"), nullptr);
    CCArray* copy = static_cast<CCArray*>(src->copy());
    // The set between the two strings is left out, so b moves up to index 1.
    ASSERT_EQ(copy->count(), 2u);
    EXPECT_STREQ(static_cast<CCString*>(copy->objectAtIndex(1))->getCString(), "b");
    copy->release();
}

TEST_F(ArrayTest, DestroyReleasesOncePerSlotLastFirst) {
    CCArray* arr = new CCArray();
    Tracked* a = new Tracked(10, &died);
    Tracked* b = new Tracked(11, &died);
    arr->addObject(a);
    arr->addObject(b);
    arr->addObject(a);
    // After these, the array holds the only references: two for a and one for b.
    a->release();
    b->release();
    arr->release();
    // Releasing the array works from the last slot: a drops to one reference, b reaches zero and
    // records 11, then a reaches zero and records 10.
    EXPECT_EQ(died, (std::vector<int>{11, 10}));
}

TEST_F(ArrayTest, ShrinkFitsTheCount) {
    CCArray* arr = arrayOf({0, 1, 2});
    // Three adds grow the capacity 1, 1, 2, 4, so it is 4 before shrinking.
    EXPECT_EQ(arr->capacity(), 4u);
    arr->reduceMemoryFootprint();
    EXPECT_EQ(arr->capacity(), 3u);
    arr->removeAllObjects();
    EXPECT_EQ(arr->capacity(), 3u);  // removal keeps the capacity
    arr->reduceMemoryFootprint();
    // Shrinking an empty array still leaves capacity 1.
    EXPECT_EQ(arr->capacity(), 1u);
    arr->release();
}

TEST_F(ArrayTest, WalksVisitInOrderAndNullArraysVisitNothing) {
    CCArray* arr = arrayOf({0, 1, 2});
    std::vector<int> forward, backward;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(arr, o) { forward.push_back(static_cast<Tracked*>(o)->tag()); }
    CCARRAY_FOREACH_REVERSE(arr, o) { backward.push_back(static_cast<Tracked*>(o)->tag()); }
    EXPECT_EQ(forward, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(backward, (std::vector<int>{2, 1, 0}));

    CCArray* none = nullptr;
    int visits = 0;
    // A null array and an empty one both give no visits.
    CCARRAY_FOREACH(none, o) { ++visits; }
    CCARRAY_FOREACH_REVERSE(none, o) { ++visits; }
    CCARRAY_FOREACH(CCArray::create(), o) { ++visits; }
    EXPECT_EQ(visits, 0);

    CCArray byValue;  // arrays held as members are walked through their address
    byValue.addObject(objs[4]);
    CCARRAY_FOREACH(&byValue, o) { ++visits; }
    CCARRAY_FOREACH_REVERSE(&byValue, o) { ++visits; }
    EXPECT_EQ(visits, 2);
    arr->release();
}

TEST_F(ArrayTest, WalkStopsAtASlotVacatedDuringTheWalk) {
    CCArray* arr = arrayOf({0, 1, 2});
    std::vector<int> seen;
    CCObject* o = nullptr;
    // After index 0 is removed, index 1 holds tag 2, and the walk ends at the third slot that the
    // removal emptied, so tag 1 is never seen.
    CCARRAY_FOREACH(arr, o) {
        seen.push_back(static_cast<Tracked*>(o)->tag());
        if (seen.size() == 1) arr->removeObjectAtIndex(0);  // the old last slot is now empty
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
    arr->release();
}

TEST(CArrayTest, PlainValuesGrowAndMoveWithoutOwnership) {
    ccCArray* arr = ccCArrayNew(0);
    EXPECT_EQ(arr->capacity, 1u);
    // Small integers cast to pointers are stored as plain values; the record does not retain them
    // or read through them.
    ccCArrayAppendValue(arr, reinterpret_cast<void*>(7));
    EXPECT_EQ(arr->capacity, 2u);  // a free slot always remains
    ccCArrayInsertValueAtIndex(arr, reinterpret_cast<void*>(5), 0);
    // Inserting at index 2, the current count, appends a null after [5, 7].
    ccCArrayInsertValueAtIndex(arr, nullptr, 2);
    ASSERT_EQ(arr->count, 3u);
    EXPECT_EQ(arr->slots[0], reinterpret_cast<void*>(5));
    EXPECT_EQ(arr->slots[1], reinterpret_cast<void*>(7));
    EXPECT_EQ(arr->slots[2], nullptr);
    EXPECT_EQ(ccCArrayGetIndexOfValue(arr, nullptr), 2u);
    EXPECT_EQ(ccCArrayGetIndexOfValue(arr, reinterpret_cast<void*>(9)), 4294967295u);

    // Ordinary removal shifts the rest down, so 7 moves into slot 0 and null into slot 1.
    ccCArrayRemoveValueAtIndex(arr, 0);
    EXPECT_EQ(arr->slots[0], reinterpret_cast<void*>(7));
    ccCArrayAppendValue(arr, reinterpret_cast<void*>(8));
    ccCArrayFastRemoveValueAtIndex(arr, 0);  // [null, 8] -> 8 moves into slot 0
    EXPECT_EQ(arr->slots[0], reinterpret_cast<void*>(8));
    EXPECT_EQ(arr->count, 2u);

    ccCArray* minus = ccCArrayNew(2);
    ccCArrayAppendValue(minus, nullptr);
    // Full removal drops the slot holding null, leaving only 8.
    ccCArrayFullRemoveArray(arr, minus);
    EXPECT_EQ(arr->count, 1u);
    ccCArrayFree(minus);
    ccCArrayFree(arr);
    // Freeing a null record is accepted.
    ccCArrayFree(nullptr);
}

TEST(CArrayTest, AppendsAfterAnExactlyFilledRecordStayInBounds) {
    // An unchecked array append can fill a record to the brim; the next single appends and
    // inserts must grow it first instead of writing past the end (ASan watches).
    ccCArray* src = ccCArrayNew(4);
    for (intptr_t v = 1; v <= 4; ++v) ccCArrayAppendValueWithResize(src, reinterpret_cast<void*>(v));
    ccCArray* full = ccCArrayNew(4);
    // Appending four values into a capacity of 4 leaves count equal to capacity, with no free
    // slot.
    ccCArrayAppendArray(full, src);
    ASSERT_EQ(full->count, full->capacity);
    ccCArrayAppendValue(full, reinterpret_cast<void*>(5));
    ccCArray* full2 = ccCArrayNew(4);
    ccCArrayAppendArray(full2, src);
    // Inserting at 0 moves 1 to 4 up one slot each, so 4 lands in slot 4.
    ccCArrayInsertValueAtIndex(full2, reinterpret_cast<void*>(0), 0);
    EXPECT_EQ(full->slots[4], reinterpret_cast<void*>(5));
    EXPECT_EQ(full2->slots[0], reinterpret_cast<void*>(0));
    EXPECT_EQ(full2->slots[4], reinterpret_cast<void*>(4));
    ccCArrayFree(src);
    ccCArrayFree(full);
    ccCArrayFree(full2);
}

}  // namespace
