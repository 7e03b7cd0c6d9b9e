// Transform actions: the value each writes at progress 0, 0.5 and 1, the rotate and skew folds,
// stacking of position actions, and their copies and reverses.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ManagedNodeTest.h"
#include "actions/CCActionManager.h"
#include "actions/CCBezierBy.h"
#include "actions/CCBezierTo.h"
#include "actions/CCJumpBy.h"
#include "actions/CCJumpTo.h"
#include "actions/CCMoveBy.h"
#include "actions/CCMoveTo.h"
#include "actions/CCRotateBy.h"
#include "actions/CCRotateTo.h"
#include "actions/CCScaleBy.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCSkewBy.h"
#include "actions/CCSkewTo.h"
#include "director/CCDirector.h"
#include "scene/CCNode.h"

using namespace tarra;

namespace {

using TransformTest = tarra_test::ManagedNodeTest<>;

// Fills a ccBezierConfig with the end point first and then the two control points; in the table,
// BezierBy's points are offsets from the node's start and BezierTo's are absolute, which is why
// both rows end at (110, 20).
ccBezierConfig bezier(CCPoint end, CCPoint c1, CCPoint c2) {
    ccBezierConfig c;
    c.endPosition = end;
    c.controlPoint_1 = c1;
    c.controlPoint_2 = c2;
    return c;
}

// Two values read from the node after an update.
struct Pair {
    float a, b;
};

// One row of the table: name names the test and its failure output, make builds a new action for
// each run, read picks the two node values to compare, and at0, atHalf and at1 are those values
// after update(0), update(0.5) and update(1).
struct ValueCase {
    const char* name;
    std::function<CCActionInterval*()> make;
    std::function<Pair(CCNode*)> read;
    Pair at0, atHalf, at1;
};

// Lets gtest print a case by its name alone, rather than dumping the struct with its std::function
// members.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// Each reader returns the x and y parts of one node property, in the same order as the expected
// pairs in the table.
Pair position(CCNode* n) { return {n->getPositionX(), n->getPositionY()}; }
Pair rotation(CCNode* n) { return {n->getRotationX(), n->getRotationY()}; }
Pair skew(CCNode* n) { return {n->getSkewX(), n->getSkewY()}; }
Pair scale(CCNode* n) { return {n->getScaleX(), n->getScaleY()}; }

class TransformValues : public TransformTest, public ::testing::WithParamInterface<ValueCase> {};

// Every node starts at position (10, 20), rotation (30, -40), skew (5, 15), scale (2, 0.5).
TEST_P(TransformValues, AtStartMiddleAndEnd) {
    const ValueCase& c = GetParam();
    node->setPosition(CCPoint(10, 20));
    node->setRotationX(30);
    node->setRotationY(-40);
    node->setSkewX(5);
    node->setSkewY(15);
    node->setScaleX(2);
    node->setScaleY(0.5f);
    CCActionInterval* action = c.make();
    // The action is started and updated directly, not through the action manager, so update
    // receives the progress fraction itself rather than elapsed time.
    action->start(node);
    const Pair expected[] = {c.at0, c.atHalf, c.at1};
    const float progress[] = {0.0f, 0.5f, 1.0f};
    // The same started action is updated three times in turn, and each expected value is worked
    // from the start values: RotateBy at 0.5 gives 30 + 360 * 0.5 = 210 and -40 - 20 * 0.5 = -50.
    for (int i = 0; i < 3; ++i) {
        action->update(progress[i]);
        const Pair got = c.read(node);
        EXPECT_NEAR(got.a, expected[i].a, 1e-4f) << "t = " << progress[i];
        EXPECT_NEAR(got.b, expected[i].b, 1e-4f) << "t = " << progress[i];
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EachAction, TransformValues,
    ::testing::Values(
        //        name                action                                                 value     t = 0       t = 0.5     t = 1
        ValueCase{"RotateTo",         [] { return CCRotateTo::create(1, 90, -90); },         rotation, {30, -40},  {60, -65},  {90, -90}},
        ValueCase{"RotateToOneAngle", [] { return CCRotateTo::create(1, 0); },               rotation, {30, -40},  {15, -20},  {0, 0}},
        ValueCase{"RotateBy",         [] { return CCRotateBy::create(1, 360, -20); },        rotation, {30, -40},  {210, -50}, {390, -60}},
        ValueCase{"MoveBy",           [] { return CCMoveBy::create(1, CCPoint(100, -10)); }, position, {10, 20},   {60, 15},   {110, 10}},
        ValueCase{"MoveTo",           [] { return CCMoveTo::create(1, CCPoint(0, 0)); },     position, {10, 20},   {5, 10},    {0, 0}},
        ValueCase{"SkewTo",           [] { return CCSkewTo::create(1, 45, -15); },           skew,     {5, 15},    {25, 0},    {45, -15}},
        ValueCase{"SkewBy",           [] { return CCSkewBy::create(1, 10, 30); },            skew,     {5, 15},    {10, 30},   {15, 45}},
        // Two hops of height 50: halfway the node is back on the straight line.
        ValueCase{"JumpBy",   [] { return CCJumpBy::create(1, CCPoint(100, 40), 50, 2); },   position, {10, 20},   {60, 40},   {110, 60}},
        ValueCase{"JumpTo",   [] { return CCJumpTo::create(1, CCPoint(0, 0), 50, 1); },      position, {10, 20},   {5, 60},    {0, 0}},
        // x: 3*0.25*0.5*0 + 3*0.25*0.5*100 + 0.125*100 = 50; y: 0.375*80 + 0.375*80 + 0.125*0 = 60.
        ValueCase{"BezierBy", [] { return CCBezierBy::create(1, bezier({100, 0}, {0, 80}, {100, 80})); },
                                                                                             position, {10, 20},   {60, 80},   {110, 20}},
        ValueCase{"BezierTo", [] { return CCBezierTo::create(1, bezier({110, 20}, {10, 100}, {110, 100})); },
                                                                                             position, {10, 20},   {60, 80},   {110, 20}},
        ValueCase{"ScaleTo",          [] { return CCScaleTo::create(1, 1, 1.5f); },          scale,    {2, 0.5f},  {1.5f, 1},  {1, 1.5f}},
        ValueCase{"ScaleToOneFactor", [] { return CCScaleTo::create(1, 4); },                scale,    {2, 0.5f},  {3, 2.25f}, {4, 4}},
        ValueCase{"ScaleBy",          [] { return CCScaleBy::create(1, 3, 4); },             scale,    {2, 0.5f},  {4, 1.25f}, {6, 2}}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });
// clang-format on

struct FoldCase {
    // start is written to both rotation axes, and destination is the one angle RotateTo is given
    // for both.
    float start, destination;
    // writtenAtStart is what update(0) leaves, the start reduced by whole turns with its sign
    // kept; writtenAtEnd is that start plus the folded difference, which can sit a whole turn away
    // from destination.
    float writtenAtStart, writtenAtEnd;
};

TEST_F(TransformTest, RotateToTurnsTheShortWayFromANormalisedStart) {
    // The difference, destination minus the normalised start, is folded into -180 to 180 with both
    // ends kept; from 350 to 0 it is -350, so 360 is added to give 10, and the end value is 350 +
    // 10 = 360.
    const FoldCase cases[] = {
        {350, 0, 350, 360},  // difference -350 folded to 10
        {0, 190, 0, -170},   // 190 folded to -170
        {0, 180, 0, 180},    // exactly 180 is kept
        {0, -180, 0, -180},  // exactly -180 is kept
        {-370, 0, -10, 0},   // start reduced by -360, keeping its sign
        {370, 20, 10, 20},   // written from the normalised start
    };
    // One node serves every case, so each case sets both axes first and nothing carries over from
    // the case before.
    for (const FoldCase& c : cases) {
        node->setRotationX(c.start);
        node->setRotationY(c.start);
        CCRotateTo* action = CCRotateTo::create(1, c.destination);
        action->start(node);
        // update(0) already writes the normalised start, so a start of 370 reads back as 10 before
        // any turning.
        action->update(0);
        EXPECT_FLOAT_EQ(node->getRotationX(), c.writtenAtStart) << c.start << " -> " << c.destination;
        EXPECT_FLOAT_EQ(node->getRotationY(), c.writtenAtStart) << c.start << " -> " << c.destination;
        action->update(1);
        EXPECT_FLOAT_EQ(node->getRotationX(), c.writtenAtEnd) << c.start << " -> " << c.destination;
    }
}

TEST_F(TransformTest, SkewToReducesXByHalfATurnAndYByAWholeOne) {
    node->setSkewX(190);
    node->setSkewY(190);
    CCSkewTo* action = CCSkewTo::create(1, 0, 0);
    action->start(node);
    // update(0) shows the reduced starts: X at 190 loses half a turn and becomes 10, while Y at
    // 190 is inside a whole turn and is kept.
    action->update(0);
    EXPECT_FLOAT_EQ(node->getSkewX(), 10);
    EXPECT_FLOAT_EQ(node->getSkewY(), 190);
    action->update(1);
    // X turns from 10 by -10 to 0.
    EXPECT_FLOAT_EQ(node->getSkewX(), 0);
    EXPECT_FLOAT_EQ(node->getSkewY(), 360);  // delta -190 folded to 170
}

// Two moves and a jump run together on one node; their movements and an outside move must all add
// up, with none of them overwriting another.
TEST_F(TransformTest, PositionActionsStackOnTheSameNode) {
    node->setPosition(CCPoint(0, 0));
    run(CCMoveBy::create(1, CCPoint(100, 0)));
    run(CCMoveBy::create(1, CCPoint(0, 100)));
    run(CCJumpBy::create(1, CCPoint(10, 0), 30, 3));
    // The frame times here and the later 0.5 add up to the one-second duration, so all three
    // actions finish on the last frame.
    frames({0.0f, 0.5f});
    node->setPosition(node->getPosition() + CCPoint(50, 0));  // someone else moves it halfway
    frames({0.5f});
    // x is 100 from the first move, 10 from the jump and 50 from the outside move; y is 100 from
    // the second move alone, since the jump's hops end back on its line.
    EXPECT_TRUE(node->getPosition().equals(CCPoint(160, 100)));
    EXPECT_EQ(manager->countActionsOfTarget(node), 0u);
}

TEST_F(TransformTest, JumpHopsAboveTheLineAndZeroJumpsGoStraight) {
    node->setPosition(CCPoint(0, 0));
    CCJumpBy* jump = CCJumpBy::create(1, CCPoint(100, 0), 50, 2);
    jump->start(node);
    // With two hops over one second, 0.25 is the top of the first hop: x has covered a quarter of
    // 100 and y is the full height of 50.
    jump->update(0.25f);
    EXPECT_TRUE(node->getPosition().equals(CCPoint(25, 50)));
    jump->update(0.5f);
    EXPECT_TRUE(node->getPosition().equals(CCPoint(50, 0)));

    node->setPosition(CCPoint(0, 0));
    // With zero jumps there is no hop, so at 0.3 the node sits on the straight line at 0.3 * (100,
    // 20) = (30, 6).
    CCJumpBy* flat = CCJumpBy::create(1, CCPoint(100, 20), 50, 0);
    flat->start(node);
    flat->update(0.3f);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 6, 1e-4f);
}

TEST_F(TransformTest, ReversesUndoTheirAction) {
    struct Case {
        const char* name;
        CCActionInterval* action;
        std::function<Pair(CCNode*)> read;
    };
    const Case cases[] = {
        {"MoveBy", CCMoveBy::create(1, CCPoint(30, -70)), position},
        {"JumpBy", CCJumpBy::create(1, CCPoint(30, -70), 20, 3), position},
        {"BezierBy", CCBezierBy::create(1, bezier({100, 10}, {-20, 80}, {60, -40})), position},
        {"RotateBy", CCRotateBy::create(1, 200, -30), rotation},
        {"SkewBy", CCSkewBy::create(1, 12, -7), skew},
        {"ScaleBy", CCScaleBy::create(1, 2), scale},
    };
    // Every property is reset before each case, so before always reads the same starting state.
    for (const Case& c : cases) {
        node->setPosition(CCPoint(5, 6));
        node->setRotationX(10);
        node->setRotationY(20);
        node->setSkewX(3);
        node->setSkewY(4);
        node->setScale(3);
        const Pair before = c.read(node);
        CCFiniteTimeAction* reverse = c.action->reverse();
        // ASSERT returns from the whole test, so a null reverse ends the loop and names the
        // action.
        ASSERT_NE(reverse, nullptr) << c.name;
        run(CCSequence::create(c.action, reverse, nullptr));
        // These frames add up to 1 second, the end of the forward half of the 2-second sequence;
        // 0.4 and 0.6 then carry the reverse to its end.
        frames({0.0f, 0.7f, 0.3f});
        if (std::string(c.name) == "ScaleBy") {
            EXPECT_FLOAT_EQ(node->getScaleX(), 6);  // 3 times 2, halfway through the pair
        }
        frames({0.4f, 0.6f});
        EXPECT_EQ(manager->countActionsOfTarget(node), 0u) << c.name;
        const Pair after = c.read(node);
        EXPECT_NEAR(after.a, before.a, 1e-3f) << c.name;
        EXPECT_NEAR(after.b, before.b, 1e-3f) << c.name;
    }
    // The To actions have no reverse and return null.
    EXPECT_EQ(CCRotateTo::create(1, 5)->reverse(), nullptr);
    EXPECT_EQ(CCSkewTo::create(1, 5, 5)->reverse(), nullptr);
    EXPECT_EQ(CCScaleTo::create(1, 5)->reverse(), nullptr);
}

TEST_F(TransformTest, ScaleToReachesItsEndExactly) {
    node->setScale(0.9f);
    run(CCScaleTo::create(0.05f, 1.0f));
    frames({0.0f});
    // Exact equality, not a tolerance: the frame that ends the 0.05-second action must leave the
    // target scale itself, with no float error left from adding a delta of about 0.1 to 0.9.
    EXPECT_EQ(node->getScaleX(), 0.9f);
    frames({0.05f});
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(TransformTest, CopiesAreUnstartedActionsWithTheSameParameters) {
    // A jump-to that has run: its copy still heads for the destination, from wherever it starts.
    node->setPosition(CCPoint(0, 0));
    CCJumpTo* jumpTo = CCJumpTo::create(1, CCPoint(40, 40), 10, 1);
    jumpTo->start(node);
    jumpTo->update(1);
    // From (-100, 0) only a copy that aims at (40, 40) itself, rather than repeating the first
    // run's offset, ends there.
    node->setPosition(CCPoint(-100, 0));
    auto* jumpCopy = static_cast<CCJumpTo*>(jumpTo->copy());
    jumpCopy->start(node);
    jumpCopy->update(1);
    EXPECT_TRUE(node->getPosition().equals(CCPoint(40, 40)));
    // The test holds the copy's reference and releases it here.
    jumpCopy->release();

    // A skew-by's copy is a skew-by of the same amounts.
    node->setSkewX(1);
    node->setSkewY(2);
    CCSkewBy* skewBy = CCSkewBy::create(2, 10, 20);
    // The tag is set to check that the copy carries it over along with the duration.
    skewBy->setTag(6);
    auto* skewCopy = static_cast<CCActionInterval*>(skewBy->copy());
    ASSERT_NE(dynamic_cast<CCSkewBy*>(skewCopy), nullptr);
    EXPECT_EQ(skewCopy->getTag(), 6);
    EXPECT_FLOAT_EQ(skewCopy->getDuration(), 2);
    skewCopy->start(node);
    skewCopy->update(1);
    // From skew (1, 2), the copy adds 10 and 20.
    EXPECT_FLOAT_EQ(node->getSkewX(), 11);
    EXPECT_FLOAT_EQ(node->getSkewY(), 22);
    skewCopy->release();

    // A move-to started again takes its distance afresh.
    CCMoveTo* moveTo = CCMoveTo::create(1, CCPoint(10, 10));
    for (CCPoint from : {CCPoint(0, 0), CCPoint(50, -50)}) {
        node->setPosition(from);
        moveTo->start(node);
        moveTo->update(0.5f);
        // Halfway from the start to (10, 10) is their average: (0, 0) gives (5, 5) and (50, -50)
        // gives (30, -20), so the second start did not reuse the first start's distance.
        EXPECT_TRUE(node->getPosition().equals((from + CCPoint(10, 10)) * 0.5f));
    }
}

}  // namespace
