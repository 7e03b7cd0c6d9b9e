/*
 * Exercises single actions by calling start, step, update and stop directly, with no action
 * manager involved. ProgressAction records the progress values an interval receives, so a test can
 * check how CCActionInterval turns elapsed time into progress, how CCSpeed scales that time, and
 * what copy and reverse return. CCFollow needs a screen size, so WinSize writes one into the
 * shared director, and TearDown puts it back to zero because the director is shared with later
 * tests.
 */
#include <cfloat>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "../director/PoolScope.h"
#include "ProbeAction.h"
#include "actions/CCAction.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionManager.h"
#include "actions/CCFollow.h"
#include "actions/CCSpeed.h"
#include "director/CCDirector.h"
#include "scene/CCNode.h"

using namespace tarra;
using tarra_test::ProgressAction;

namespace {

// Sets the director's window size, which otherwise comes from the GL view.
struct WinSize : CCDirector {
    // The pointer to member is named through the derived WinSize, which gives access to the
    // director's protected window size. It is then applied to the shared director itself, so no
    // WinSize object is ever made.
    static void set(const CCSize& size) {
        CCDirector::sharedDirector()->*(&WinSize::m_obWinSizeInPoints) = size;
    }
};

class ActionTest : public tarra_test::PoolTest {
protected:
    void SetUp() override {
        CCDirector::sharedDirector();
        tarra_test::PoolTest::SetUp();
    }
    void TearDown() override {
        WinSize::set(CCSizeZero);
        tarra_test::PoolTest::TearDown();
    }
};

TEST_F(ActionTest, BaseActionLifecycleAndDescription) {
    CCNode* node = CCNode::create();
    CCAction* action = CCAction::create();
    // A plain action starts with the invalid tag and counts as done from the start.
    EXPECT_EQ(action->getTag(), kCCActionTagInvalid);
    EXPECT_TRUE(action->isDone());
    action->setTag(7);
    EXPECT_STREQ(action->description(), "<CCAction | Tag = 7>");

    action->start(node);
    EXPECT_EQ(action->getTarget(), node);
    action->stop();
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getOriginalTarget(), node);

    // The copy keeps the tag but not the original target. Its retain count of 1 shows it is not
    // autoreleased, so the test releases it.
    auto* copy = static_cast<CCAction*>(action->copy());
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getOriginalTarget(), nullptr);
    EXPECT_EQ(copy->retainCount(), 1u);
    copy->release();
}

TEST_F(ActionTest, IntervalProgressDropsTheFirstFrameAndClamps) {
    CCNode* node = CCNode::create();
    ProgressAction* action = ProgressAction::create(1.0f);
    action->start(node);
    // The first step reports 0 whatever its dt is. Elapsed time then grows 0.25, 0.75, 1.25, and
    // the last value is clamped to 1, which makes the action done.
    for (float dt : {5.0f, 0.25f, 0.5f, 0.5f}) action->step(dt);
    EXPECT_EQ(action->progress, (std::vector<float>{0.0f, 0.25f, 0.75f, 1.0f}));
    EXPECT_TRUE(action->isDone());

    ProgressAction* instant = ProgressAction::create(0.0f);
    // A duration of 0 is stored as FLT_EPSILON. After the first tick, even a NaN dt still yields
    // progress 1.
    EXPECT_FLOAT_EQ(instant->getDuration(), FLT_EPSILON);
    instant->start(node);
    instant->step(0.0f);
    instant->step(std::nanf(""));
    EXPECT_EQ(instant->progress, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(ActionTest, SpeedScalesTheInnerActionsTime) {
    CCNode* node = CCNode::create();
    ProgressAction* inner = ProgressAction::create(1.0f);
    CCSpeed* speed = CCSpeed::create(inner, 2.0f);
    speed->start(node);
    EXPECT_EQ(inner->getTarget(), node);
    // With speed 2, the 0.2 step becomes 0.4 of inner time, giving progress 0.4. The 0.3 step
    // becomes 0.6, which brings the total to 1.0, so the action is done.
    speed->step(0.3f);  // the inner action's first tick, whatever the speed
    speed->step(0.2f);
    EXPECT_FALSE(speed->isDone());
    speed->step(0.3f);
    EXPECT_TRUE(speed->isDone());
    EXPECT_EQ(inner->progress, (std::vector<float>{0.0f, 0.4f, 1.0f}));
    speed->stop();
    EXPECT_EQ(inner->getTarget(), nullptr);
    EXPECT_EQ(speed->getTarget(), nullptr);

    ProgressAction* frozenInner = ProgressAction::create(1.0f);
    CCSpeed* frozen = CCSpeed::create(frozenInner, 0.0f);
    frozen->start(node);
    // At speed 0 every dt scales to nothing, so progress stays 0 after the first tick.
    for (int i = 0; i < 3; ++i) frozen->step(1.0f);
    EXPECT_EQ(frozenInner->progress, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(ActionTest, SpeedCopiesItsInnerActionAndHasNoReverseWithoutOne) {
    ProgressAction* inner = ProgressAction::create(2.0f);
    CCSpeed* speed = CCSpeed::create(inner, 0.5f);
    speed->setTag(3);
    auto* copy = static_cast<CCSpeed*>(speed->copy());
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_FLOAT_EQ(copy->getSpeed(), 0.5f);
    // The copy carries its own inner action with the same duration, along with the tag and the
    // speed.
    ASSERT_NE(copy->getInnerAction(), inner);
    EXPECT_FLOAT_EQ(copy->getInnerAction()->getDuration(), 2.0f);
    copy->release();

    // The inner ProgressAction gives no reverse, so CCSpeed returns null as well.
    EXPECT_EQ(speed->reverse(), nullptr);
}

TEST_F(ActionTest, SetInnerActionRetainsTheNewActionBeforeReleasingTheOld) {
    // The new action's only owner is the old one: releasing first would free it.
    class Holder : public ProgressAction {
    public:
        ~Holder() override { held->release(); }
        ProgressAction* held = nullptr;
    };
    auto* holder = new Holder();
    holder->initWithDuration(1.0f);
    holder->held = new ProgressAction();
    holder->held->initWithDuration(3.0f);
    ProgressAction* onlyOwnedByHolder = holder->held;

    CCSpeed* speed = CCSpeed::create(holder, 1.0f);
    // From here on, speed is the only owner of holder, and holder's destructor releases held.
    holder->release();
    speed->setInnerAction(onlyOwnedByHolder);
    EXPECT_EQ(speed->getInnerAction(), onlyOwnedByHolder);
    EXPECT_FLOAT_EQ(speed->getInnerAction()->getDuration(), 3.0f);
    // The count of 1 is speed's reference alone: held survived the release of holder and was not
    // retained twice.
    EXPECT_EQ(onlyOwnedByHolder->retainCount(), 1u);
}

TEST_F(ActionTest, FollowWithoutABoundaryCentresTheFollowedNode) {
    WinSize::set(CCSize(960, 640));
    CCNode* layer = CCNode::create();
    CCNode* hero = CCNode::create();
    hero->setPosition(CCPoint(1000, -50));
    CCFollow* follow = CCFollow::create(hero, CCRectZero);
    follow->start(layer);
    follow->step(0.0f);
    // With no boundary, the layer moves to the screen centre minus the hero's position: (480 -
    // 1000, 320 - (-50)).
    EXPECT_TRUE(layer->getPosition().equals(CCPoint(480 - 1000, 320 + 50)));
    // The count of 2 is made up of the pool's reference and the follow action's.
    EXPECT_EQ(hero->retainCount(), 2u);  // the follow action holds the followed node
}

struct FollowCase {
    const char* name;
    CCRect world;
    CCPoint hero;
    CCPoint expected;  // the layer's position after a step; (99999, 99999): not moved
};

// Lets gtest name a failing case by its name field.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowBoundaryTest : public ActionTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowBoundaryTest, ClampsToTheWorld) {
    const FollowCase& c = GetParam();
    WinSize::set(CCSize(960, 640));
    CCNode* layer = CCNode::create();
    // The sentinel start position shows whether the step moved the layer at all.
    layer->setPosition(CCPoint(99999, 99999));
    CCNode* hero = CCNode::create();
    hero->setPosition(c.hero);
    CCFollow* follow = CCFollow::create(hero, c.world);
    follow->start(layer);
    follow->step(1.0f);
    EXPECT_FLOAT_EQ(layer->getPosition().x, c.expected.x);
    EXPECT_FLOAT_EQ(layer->getPosition().y, c.expected.y);
}

// Each case starts from the centre minus the hero, which is then clamped to the limits. Inside:
// (480 - 1000, 320 - 500) = (-520, -180). Left and bottom: (470, 310) clamps to (0, 0). Right and
// top: (-2510, -670) clamps to (-2040, -360). Narrow: y = 320 - 1000 = -680 lies within -1360 to
// 0.
INSTANTIATE_TEST_SUITE_P(
    Worlds, FollowBoundaryTest,
    ::testing::Values(
        // left = -(3000 - 960) = -2040, right = 0, top = 0, bottom = -(1000 - 640) = -360
        FollowCase{"InsideTheWorld", CCRect(0, 0, 3000, 1000), CCPoint(1000, 500), CCPoint(-520, -180)},
        FollowCase{"PastTheLeftAndBottomEdges", CCRect(0, 0, 3000, 1000), CCPoint(10, 10), CCPoint(0, 0)},
        FollowCase{"PastTheRightAndTopEdges", CCRect(0, 0, 3000, 1000), CCPoint(2990, 990),
                   CCPoint(-2040, -360)},
        // Narrower than the screen: x pinned to the middle of its limits (-(500-960)=460 and 0).
        FollowCase{"NarrowWorld", CCRect(0, 0, 500, 2000), CCPoint(100, 1000), CCPoint(230, -680)},
        // Exactly the screen: fully covered, the layer is never moved.
        FollowCase{"ScreenSizedWorld", CCRect(0, 0, 960, 640), CCPoint(5000, 5000), CCPoint(99999, 99999)}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, FollowIsDoneOnceTheFollowedNodeStopsRunning) {
    CCNode* layer = CCNode::create();
    CCNode* hero = CCNode::create();
    CCFollow* follow = CCFollow::create(hero);
    follow->start(layer);
    hero->onEnter();
    EXPECT_FALSE(follow->isDone());
    // The follow counts as done as soon as the followed node is not running.
    hero->onExit();
    EXPECT_TRUE(follow->isDone());
    follow->stop();
    EXPECT_EQ(follow->getTarget(), nullptr);

    auto* copy = static_cast<CCFollow*>(follow->copy());
    // The count of 3 comes from the pool, the original follow and the copy, each holding the hero.
    EXPECT_EQ(hero->retainCount(), 3u);
    copy->release();
}

}  // namespace
