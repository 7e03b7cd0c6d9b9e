/*
 * Checks a growable list of 2D points: building, index-based edits, clamped reads, reversal in
 * place or into a new array, and copies. It also checks ccCardinalSplinePoint, which interpolates
 * between the middle two of four points with a tension. arrayOf builds an autoreleased array in
 * order, and expectPoints compares every coordinate exactly. The array tests run inside the pool
 * fixture; the spline tests create no objects and use plain TEST.
 */
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "../director/PoolScope.h"
#include "actions/CCPointArray.h"

using namespace tarra;

namespace {

const CCPoint A(1, 2);
const CCPoint B(3, 4);
const CCPoint C(5, 6);
const CCPoint X(-7, 8.5f);

// Capacity 0 is fine because addPoint grows the array.
CCPointArray* arrayOf(const std::vector<CCPoint>& points) {
    CCPointArray* array = CCPointArray::create(0);
    for (const CCPoint& p : points) array->addPoint(p);
    return array;
}

void expectPoints(const CCPointArray* array, const std::vector<CCPoint>& expected) {
    // An ASSERT here returns only from this helper, but it keeps the loop from indexing past a
    // list of the wrong size.
    ASSERT_EQ(array->count(), expected.size());
    for (unsigned int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(array->getPointList()[i].x, expected[i].x) << "point " << i;
        EXPECT_EQ(array->getPointList()[i].y, expected[i].y) << "point " << i;
    }
}

class PointArrayTest : public tarra_test::PoolTest {};

}  // namespace

// The capacity is only a hint. The new array has one reference, held by the autorelease pool, and
// can take 20 points past its 16.
TEST_F(PointArrayTest, CreateGivesAnEmptyAutoreleasedArrayWhateverTheCapacity) {
    CCPointArray* array = CCPointArray::create(16);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->retainCount(), 1u);
    EXPECT_EQ(array->getAutoreleaseCount(), 1u);
    for (int i = 0; i < 20; ++i) array->addPoint(CCPoint(float(i), 0));  // the capacity is no limit
    EXPECT_EQ(array->count(), 20u);
}

TEST_F(PointArrayTest, EditsOnThreePoints) {
    struct Case {
        const char* name;
        void (*edit)(CCPointArray*);
        std::vector<CCPoint> expected;
    };
    // Index rules traced on [A, B, C]: inserting at or past the count appends, while replacing or
    // removing past the end leaves the array as it was.
    const Case cases[] = {
        {"insert in front", [](CCPointArray* a) { a->insertPointAt(X, 0); }, {X, A, B, C}},
        {"insert in the middle", [](CCPointArray* a) { a->insertPointAt(X, 2); }, {A, B, X, C}},
        {"insert at the count appends", [](CCPointArray* a) { a->insertPointAt(X, 3); }, {A, B, C, X}},
        {"insert past the count appends", [](CCPointArray* a) { a->insertPointAt(X, 99); }, {A, B, C, X}},
        {"replace the first", [](CCPointArray* a) { a->replacePointAt(X, 0); }, {X, B, C}},
        {"replace the last", [](CCPointArray* a) { a->replacePointAt(X, 2); }, {A, B, X}},
        {"replace past the end changes nothing", [](CCPointArray* a) { a->replacePointAt(X, 3); }, {A, B, C}},
        {"remove the first", [](CCPointArray* a) { a->removePointAt(0); }, {B, C}},
        {"remove the middle", [](CCPointArray* a) { a->removePointAt(1); }, {A, C}},
        {"remove the last", [](CCPointArray* a) { a->removePointAt(2); }, {A, B}},
        {"remove past the end changes nothing", [](CCPointArray* a) { a->removePointAt(3); }, {A, B, C}},
        {"remove every point",
         [](CCPointArray* a) {
             // Each removal at 0 shifts the rest forward, so three of them empty the array.
             for (int i = 0; i < 3; ++i) a->removePointAt(0);
         },
         {}},
        {"reverse in place", [](CCPointArray* a) { a->reverseInPlace(); }, {C, B, A}},
        {"point list replaced",
         [](CCPointArray* a) {
             a->setPointList({X, X});
         },
         {X, X}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh array for each case, so edits never pile up.
        CCPointArray* array = arrayOf({A, B, C});
        c.edit(array);
        expectPoints(array, c.expected);
    }
}

TEST_F(PointArrayTest, GetPointAtClampsIntoTheArray) {
    CCPointArray* array = arrayOf({A, B, C});
    const struct {
        int index;
        CCPoint expected;
    } cases[] = {{INT_MIN, A}, {-1, A}, {0, A}, {1, B}, {2, C}, {3, C}, {INT_MAX, C}};
    for (const auto& c : cases) {
        const CCPoint p = array->getPointAt(c.index);
        EXPECT_EQ(p.x, c.expected.x) << "index " << c.index;
        EXPECT_EQ(p.y, c.expected.y) << "index " << c.index;
    }

    // An empty array yields the zero point.
    const CCPoint fromEmpty = CCPointArray::create(0)->getPointAt(0);
    EXPECT_EQ(fromEmpty.x, 0.0f);
    EXPECT_EQ(fromEmpty.y, 0.0f);
}

TEST_F(PointArrayTest, ReversingKeepsCoordinatesExactly) {
    CCPointArray* pair = arrayOf({CCPoint(1.5f, 2.5f), CCPoint(3, 4)});
    pair->reverseInPlace();
    expectPoints(pair, {CCPoint(3, 4), CCPoint(1.5f, 2.5f)});

    // With an odd count the middle point, X, stays in place.
    CCPointArray* odd = arrayOf({A, B, C, X, CCPoint(0.1f, 0.2f)});
    odd->reverseInPlace();
    expectPoints(odd, {CCPoint(0.1f, 0.2f), X, C, B, A});

    CCPointArray* source = arrayOf({A, B, C});
    // reversedCopy gives a new autoreleased array; editing it leaves the source untouched.
    CCPointArray* reversed = source->reversedCopy();
    ASSERT_NE(reversed, source);
    EXPECT_EQ(reversed->getAutoreleaseCount(), 1u);
    expectPoints(reversed, {C, B, A});
    expectPoints(source, {A, B, C});
    reversed->replacePointAt(X, 0);
    expectPoints(source, {A, B, C});

    expectPoints(CCPointArray::create(0)->reversedCopy(), {});
}

TEST_F(PointArrayTest, CopyIsIndependentAndOwnedByTheCaller) {
    CCPointArray* source = arrayOf({A, B, C});
    // copy() is not autoreleased; the caller holds its one reference and releases it at the end.
    auto* copy = static_cast<CCPointArray*>(source->copy());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(copy->getAutoreleaseCount(), 0u);
    expectPoints(copy, {A, B, C});

    copy->removePointAt(0);
    copy->replacePointAt(X, 0);
    source->addPoint(X);
    expectPoints(copy, {X, C});
    expectPoints(source, {A, B, C, X});
    copy->release();
}

TEST(CardinalSplinePointTest, EndsAndMidpointForSeveralTensions) {
    // Neighbours off the segment's line, so that the tangents show at t = 0.5:
    // mid = (p1 + p2) / 2 + s / 8 * ((p1 - p0) + (p2 - p3)) with s = (1 - tension) / 2.
    const CCPoint p0(0, 0), p1(10, 0), p2(20, 10), p3(20, 30);
    const struct {
        float tension;
        CCPoint mid;
    } cases[] = {
        {-1.0f, CCPoint(16.25f, 2.5f)},    {0.0f, CCPoint(15.625f, 3.75f)},
        {0.5f, CCPoint(15.3125f, 4.375f)},  // Catmull-Rom, s = 0.25
        {1.0f, CCPoint(15.0f, 5.0f)},      {2.0f, CCPoint(14.375f, 6.25f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tension);
        const CCPoint start = ccCardinalSplinePoint(p0, p1, p2, p3, c.tension, 0);
        const CCPoint mid = ccCardinalSplinePoint(p0, p1, p2, p3, c.tension, 0.5f);
        const CCPoint end = ccCardinalSplinePoint(p0, p1, p2, p3, c.tension, 1);
        // The ends must land exactly on p1 and p2, whatever the tension.
        EXPECT_EQ(start.x, p1.x);
        EXPECT_EQ(start.y, p1.y);
        EXPECT_FLOAT_EQ(mid.x, c.mid.x);
        EXPECT_FLOAT_EQ(mid.y, c.mid.y);
        EXPECT_EQ(end.x, p2.x);
        EXPECT_EQ(end.y, p2.y);
    }
}

TEST(CardinalSplinePointTest, TensionOneKeepsToTheStraightSegment) {
    // The neighbours pull hard sideways; with tension 1 they have no weight at all.
    const CCPoint p0(-500, 900), p1(10, 20), p2(110, 70), p3(900, -700);
    // Tension 1 makes s = 0, so the neighbours drop out. A zero cross product keeps each point on
    // the line p1-p2, and the projection gives progress that must rise within 0..1.
    const CCPoint along = p2 - p1;
    float previous = -1;
    for (int i = 0; i <= 10; ++i) {
        const CCPoint p = ccCardinalSplinePoint(p0, p1, p2, p3, 1.0f, float(i) / 10);
        const CCPoint offset = p - p1;
        EXPECT_NEAR(along.cross(offset), 0.0f, 1e-2f) << "t = " << i / 10.0;
        const float progress = along.dot(offset) / along.dot(along);
        EXPECT_GE(progress, previous) << "t = " << i / 10.0;  // moves forward, never overshoots
        EXPECT_LE(progress, 1.0f);
        previous = progress;
    }
}
