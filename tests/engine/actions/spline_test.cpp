/*
 * Checks node movement along cardinal splines: To actions follow absolute points, while By actions
 * follow points relative to where the node stood at start. Progress is shared equally among
 * segments, and the end points stand in as their own missing neighbours. The Catmull-Rom classes
 * match cardinal ones of tension 0.5. The fixture creates the director, the pool and one node, and
 * at() drives update directly.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "../director/PoolScope.h"
#include "actions/CCCardinalSplineBy.h"
#include "actions/CCCardinalSplineTo.h"
#include "actions/CCCatmullRomBy.h"
#include "actions/CCCatmullRomTo.h"
#include "actions/CCPointArray.h"
#include "director/CCDirector.h"
#include "scene/CCNode.h"

using namespace tarra;

namespace {

const CCPoint A(0, 0);
const CCPoint B(100, 0);
const CCPoint C(100, 100);
const CCPoint D(0, 100);

CCPointArray* pathOf(const std::vector<CCPoint>& points) {
    CCPointArray* array = CCPointArray::create(0);
    for (const CCPoint& p : points) array->addPoint(p);
    return array;
}

class SplineTest : public tarra_test::PoolTest {
protected:
    void SetUp() override {
        CCDirector::sharedDirector();
        tarra_test::PoolTest::SetUp();
        node = CCNode::create();
    }
    // Where the action puts the node at progress t.
    CCPoint at(CCActionInterval* action, float t) {
        action->update(t);
        return node->getPosition();
    }
    CCNode* node = nullptr;
};

// The do/while(0) makes the macro one statement, and actual is evaluated once into p_.
#define EXPECT_POINT_NEAR(actual, ex, ey)      \
    do {                                       \
        const CCPoint p_ = (actual);           \
        EXPECT_NEAR(p_.x, (ex), 1e-3f) << "x"; \
        EXPECT_NEAR(p_.y, (ey), 1e-3f) << "y"; \
    } while (0)

}  // namespace

TEST_F(SplineTest, PassesThroughEveryPointAtItsShareOfTheDuration) {
    // A To path ignores where the node stood: progress 0 is at A.
    node->setPosition(CCPoint(7, 7));
    CCCatmullRomTo* spline = CCCatmullRomTo::create(3.0f, pathOf({A, B, C, D}));
    spline->start(node);
    EXPECT_POINT_NEAR(at(spline, 0.0f), 0, 0);
    // Mid-segment: the first segment's point before A is A itself; the middle one bulges outwards.
    EXPECT_POINT_NEAR(at(spline, 1.0f / 6), 50, -3.125f);
    EXPECT_POINT_NEAR(at(spline, 1.0f / 3), 100, 0);
    // Middle segment: (100, 50) + (1/32)·((100, 0) + (100, 0)) = (106.25, 50).
    EXPECT_POINT_NEAR(at(spline, 0.5f), 106.25f, 50);
    EXPECT_POINT_NEAR(at(spline, 2.0f / 3), 100, 100);
    EXPECT_POINT_NEAR(at(spline, 5.0f / 6), 50, 103.125f);
    const CCPoint end = at(spline, 1.0f);
    EXPECT_EQ(end.x, 0.0f);
    EXPECT_EQ(end.y, 100.0f);
}

TEST_F(SplineTest, TensionOneGivesStraightSegments) {
    CCCardinalSplineTo* spline = CCCardinalSplineTo::create(1.0f, pathOf({A, B, C, D}), 1.0f);
    spline->start(node);
    EXPECT_POINT_NEAR(at(spline, 1.0f / 6), 50, 0);
    EXPECT_POINT_NEAR(at(spline, 0.5f), 100, 50);

    // Two points: the neighbours are the points themselves.
    CCCatmullRomTo* two = CCCatmullRomTo::create(1.0f, pathOf({A, C}));
    two->start(node);
    EXPECT_POINT_NEAR(at(two, 0.5f), 50, 50);
    EXPECT_POINT_NEAR(at(two, 1.0f), 100, 100);
}

TEST_F(SplineTest, RunsThroughTheFramesOfItsDuration) {
    CCCardinalSplineTo* spline = CCCardinalSplineTo::create(2.0f, pathOf({A, B, C}), 1.0f);
    spline->start(node);
    // Duration 2: steps of 0, 0.5 and 0.5 reach 1 s, progress 0.5, the end of the first of two
    // segments, at B.
    for (float dt : {0.0f, 0.5f, 0.5f}) spline->step(dt);
    EXPECT_POINT_NEAR(node->getPosition(), 100, 0);
    spline->step(1.0f);
    EXPECT_POINT_NEAR(node->getPosition(), 100, 100);
    EXPECT_TRUE(spline->isDone());
}

TEST_F(SplineTest, RelativePathStartsWhereTheNodeStood) {
    node->setPosition(CCPoint(10, 20));
    CCCatmullRomBy* spline = CCCatmullRomBy::create(1.0f, pathOf({A, B, C}));
    spline->start(node);
    // Every point is offset by the start position (10, 20).
    EXPECT_POINT_NEAR(at(spline, 0.0f), 10, 20);
    EXPECT_POINT_NEAR(at(spline, 0.5f), 110, 20);
    EXPECT_POINT_NEAR(at(spline, 1.0f), 110, 120);
}

TEST_F(SplineTest, KeepsWhatOthersMoveTheNodeByAlsoAfterTheyStop) {
    CCCardinalSplineTo* spline = CCCardinalSplineTo::create(1.0f, pathOf({A, B}), 1.0f);
    spline->start(node);
    EXPECT_POINT_NEAR(at(spline, 0.0f), 0, 0);
    // Movement from outside between updates is kept; the action adds its own motion on top.
    node->setPosition(node->getPosition() + CCPoint(0, 30));
    EXPECT_POINT_NEAR(at(spline, 0.5f), 50, 30);
    // Nobody else moved the node since: the displacement stays. (With both ends as their own
    // neighbours the segment is straight but eases in and out.)
    EXPECT_POINT_NEAR(at(spline, 0.75f), 84.375f, 30);
    node->setPosition(node->getPosition() + CCPoint(5, 0));
    EXPECT_POINT_NEAR(at(spline, 0.8f), 94.6f, 30);
    EXPECT_POINT_NEAR(at(spline, 1.0f), 105, 30);

    // A restart forgets the old displacement.
    node->setPosition(CCPoint(0, 0));
    spline->start(node);
    EXPECT_POINT_NEAR(at(spline, 0.5f), 50, 0);
}

TEST_F(SplineTest, ReverseOfAnAbsolutePathRunsItBackwards) {
    CCCardinalSplineTo* spline = CCCardinalSplineTo::create(2.0f, pathOf({A, B, C}), 0.2f);
    // The reverse has the same duration and follows a new, reversed point array.
    auto* reversed = static_cast<CCCardinalSplineTo*>(spline->reverse());
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
    EXPECT_NE(reversed->getPoints(), spline->getPoints());
    reversed->start(node);
    EXPECT_POINT_NEAR(at(reversed, 0.0f), 100, 100);
    EXPECT_POINT_NEAR(at(reversed, 0.5f), 100, 0);
    EXPECT_POINT_NEAR(at(reversed, 1.0f), 0, 0);
}

TEST_F(SplineTest, ReverseOfARelativePathRetracesIt) {
    node->setPosition(CCPoint(10, 20));
    CCCardinalSplineBy* spline = CCCardinalSplineBy::create(1.0f, pathOf({A, B, C}), 0.5f);
    auto* reversed = static_cast<CCCardinalSplineBy*>(spline->reverse());
    // Still a By action; its points are the forward steps reversed and negated: C→B is (0, -100),
    // then B→A brings the total to (-100, -100).
    ASSERT_NE(dynamic_cast<CCCardinalSplineBy*>(static_cast<CCObject*>(reversed)), nullptr);
    const std::vector<CCPoint>& points = reversed->getPoints()->getPointList();
    ASSERT_EQ(points.size(), 3u);
    const CCPoint expected[] = {CCPoint(0, 0), CCPoint(0, -100), CCPoint(-100, -100)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_EQ(points[i].y, expected[i].y) << i;
    }
    // The forward path's points stay as they were.
    EXPECT_EQ(spline->getPoints()->getPointAt(2).y, 100.0f);

    spline->start(node);
    // Running forward leaves the node at (110, 120), where the reverse starts.
    at(spline, 1.0f);
    reversed->start(node);
    EXPECT_POINT_NEAR(at(reversed, 0.5f), 110, 20);
    EXPECT_POINT_NEAR(at(reversed, 1.0f), 10, 20);
}

TEST_F(SplineTest, CopiesKeepTheirClassAndShareThePoints) {
    CCPointArray* points = pathOf({A, B, C, D});
    CCCardinalSplineTo* originals[] = {
        CCCardinalSplineTo::create(3.0f, points, 0.5f), CCCardinalSplineBy::create(3.0f, points, 0.5f),
        CCCatmullRomTo::create(3.0f, points), CCCatmullRomBy::create(3.0f, points)};
    // All four share one array and tension 0.5, so each copy keeps that same array, not a new one,
    // and reaches (106.25, 50) at half way.
    for (CCCardinalSplineTo* original : originals) {
        original->setTag(9);
        auto* copy = static_cast<CCCardinalSplineTo*>(original->copy());
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_EQ(copy->getPoints(), points);
        EXPECT_EQ(copy->getTag(), 9);
        EXPECT_FLOAT_EQ(copy->getDuration(), 3.0f);
        // Reset, because the By copies move relative to where the node starts.
        node->setPosition(CCPointZero);
        copy->start(node);
        EXPECT_POINT_NEAR(at(copy, 0.5f), 106.25f, 50);
        copy->release();
    }
}

TEST_F(SplineTest, PathsThatCannotBeFollowed) {
    // create returns null when there are no points.
    EXPECT_EQ(CCCardinalSplineTo::create(1.0f, nullptr, 0.5f), nullptr);
    EXPECT_EQ(CCCatmullRomBy::create(1.0f, nullptr), nullptr);

    // A single point makes no path: the node stays.
    node->setPosition(CCPoint(3, 4));
    CCCardinalSplineTo* single = CCCardinalSplineTo::create(1.0f, pathOf({C}), 0.5f);
    single->start(node);
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_POINT_NEAR(at(single, t), 3, 4);

    // Progress beyond 0 .. 1, as an overshooting ease passes, extends the end segments.
    CCCardinalSplineTo* spline = CCCardinalSplineTo::create(1.0f, pathOf({A, B, C}), 1.0f);
    spline->start(node);
    // At t = -0.1 the local t is -0.2 on the first of two segments; with tension 1, 3t² - 2t³ =
    // 0.136 gives x = 13.6.
    EXPECT_POINT_NEAR(at(spline, -0.1f), 13.6f, 0);
    for (float t : {-3.0f, 1.2f, 5.0f}) {
        const CCPoint p = at(spline, t);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "t = " << t;
    }
    // Far past the end, at t = 5, the node lands on the last point.
    EXPECT_POINT_NEAR(at(spline, 5.0f), 100, 100);
}
