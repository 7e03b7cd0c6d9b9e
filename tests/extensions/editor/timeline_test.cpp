/*
 * Tests the editor timeline in three parts: frame objects that build to-actions from their stored
 * values, easing curves sampled at key points, and the shared ActionManager, which loads named
 * timelines from JSON text, binds each node to a widget by action tag, plays them on the director
 * and drops them. TimelineTest builds a running root with children tagged 5 and 6 and loads JSON
 * through EditorJsonDictionary. It purges the manager in TearDown before releasing the root, so no
 * loaded timeline outlives the fixture. Playback checks advance time, then read positions, scales,
 * rotation and opacity back from the widgets' container nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GuiTest.h"
#include "WidgetTest.h"
#include "actions/CCActionInterval.h"
#include "editor/ActionFrame.h"
#include "editor/ActionFrameEasing.h"
#include "editor/ActionManager.h"
#include "editor/ActionNode.h"
#include "editor/ActionObject.h"
#include "editor/EditorJsonDictionary.h"
#include "editor/UIWidgetFinder.h"
#include "scene/CCNodeRGBA.h"

namespace {

using tarra::CCPoint;
using namespace tarra::extension;
using editor::EditorJsonDictionary;

// Frames are applied to nodes of the headless director's world.
class FrameTest : public widget_test::WidgetTest {};

// Compares both coordinates as floats. The do-while(0) makes the macro a single statement and
// evaluates the point expression only once.
#define EXPECT_POINT(px, py, point)       \
    do {                                  \
        const CCPoint p_ = (point);       \
        EXPECT_FLOAT_EQ(float(px), p_.x); \
        EXPECT_FLOAT_EQ(float(py), p_.y); \
    } while (0)

// Applies a frame's action to a fresh node as the timeline does when it only sets a state.
tarra::CCNodeRGBA* applied(ActionFrame* frame) {
    auto* node = tarra::CCNodeRGBA::create();
    // A duration of 1 followed by update(1.0) puts the node straight into the action's end state.
    tarra::CCActionInterval* action = frame->getAction(1.0f);
    action->start(node);
    action->update(1.0f);
    return node;
}

// Each frame kind reports its own type, and its action drives the node to the stored value.
TEST_F(FrameTest, EachFrameKindBuildsTheToActionOfItsValue) {
    ActionMoveFrame move;
    move.setPosition(CCPoint(30, -4));
    EXPECT_EQ(FRAME_TYPE_MOVE, move.getFrameType());
    EXPECT_POINT(30, -4, applied(&move)->getPosition());

    ActionScaleFrame scale;
    scale.setScaleX(2);
    scale.setScaleY(0.5f);
    EXPECT_EQ(FRAME_TYPE_SCALE, scale.getFrameType());
    EXPECT_FLOAT_EQ(2, applied(&scale)->getScaleX());
    EXPECT_FLOAT_EQ(0.5f, applied(&scale)->getScaleY());

    ActionRotationFrame rotation;
    rotation.setRotation(90);
    EXPECT_EQ(FRAME_TYPE_ROTATE, rotation.getFrameType());
    EXPECT_FLOAT_EQ(90, applied(&rotation)->getRotation());

    ActionTintFrame tint;
    EXPECT_EQ(FRAME_TYPE_TINT, tint.getFrameType());
    tint.setColor({10, 20, 30});
    const tarra::ccColor3B colour = applied(&tint)->getColor();
    EXPECT_EQ(10, colour.r);
    EXPECT_EQ(20, colour.g);
    EXPECT_EQ(30, colour.b);

    // Opacity keeps its low byte: 300 fades to 44.
    struct {
        int stored;
        int reached;
    } fades[] = {{128, 128}, {300, 44}, {256, 0}, {255, 255}};
    for (const auto& c : fades) {
        ActionFadeFrame fade;
        EXPECT_EQ(FRAME_TYPE_FADE, fade.getFrameType());
        // The frame keeps the int as given; only the applied opacity is cut to its low byte: 300 -
        // 256 = 44, and 256 gives 0.
        fade.setOpacity(c.stored);
        EXPECT_EQ(c.stored, fade.getOpacity());
        EXPECT_EQ(c.reached, applied(&fade)->getOpacity()) << c.stored;
    }
}

TEST_F(FrameTest, PlainFrameLogsAndBuildsNoAction) {
    ActionFrame frame;
    // A non-null seed makes the null returned by the base frame visible.
    tarra::CCActionInterval* action = reinterpret_cast<tarra::CCActionInterval*>(1);
    const std::string log = control_test::capturedLog([&] { action = frame.getAction(1.0f); });
    EXPECT_EQ(nullptr, action);
    EXPECT_NE(std::string::npos, log.find("Need a definition of <getAction> for ActionFrame"));
}

TEST(ActionFrameEasing, CurvesGiveTheirValuesAtKeyPoints) {
    const float kPi = 3.1415927f;
    // Reference for the first half of elastic in-out: s = p/4 and u = 2t - 1, so at t = 0.3, u =
    // -0.4.
    auto elasticInOut = [&](float t, float p) {
        const float s = p / 4, u = 2 * t - 1;
        return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / p);
    };
    // Worked values. Instant stays 0 until t reaches 1. Rate 2 gives t squared going in (0.5 to
    // 0.25) and the square root going out (0.25 to 0.5). In-out halves (2t)^2, so 0.25 gives 0.125
    // and 0.75 mirrors it to 0.875. Bounce out at 0.2 is 7.5625 times 0.04. Back in at 0.5 is 0.25
    // times (2.70158 times 0.5 minus 1.70158). Types 14 and -1 give 0.
    struct {
        int type;
        float value, t, expected;
    } cases[] = {
        {FRAME_EASING_INSTANT, 0, 0.999f, 0},
        {FRAME_EASING_INSTANT, 0, 1, 1},
        {FRAME_EASING_LINEAR, 0, 0.3f, 0.3f},
        {FRAME_EASING_RATE_IN, 2, 0.5f, 0.25f},
        {FRAME_EASING_RATE_OUT, 2, 0.25f, 0.5f},
        {FRAME_EASING_RATE_IN_OUT, 2, 0.25f, 0.125f},
        {FRAME_EASING_RATE_IN_OUT, 2, 0.75f, 0.875f},
        {FRAME_EASING_ELASTIC_IN, 0.3f, 0, 0},
        {FRAME_EASING_ELASTIC_IN, 0.3f, 1, 1},
        {FRAME_EASING_ELASTIC_OUT, 0.3f, 0, 0},
        {FRAME_EASING_ELASTIC_OUT, 0.3f, 1, 1},
        {FRAME_EASING_ELASTIC_IN_OUT, 0.3f, 0, 0},
        {FRAME_EASING_ELASTIC_IN_OUT, 0.3f, 1, 1},
        // A zero period falls back to 0.45.
        {FRAME_EASING_ELASTIC_IN_OUT, 0, 0.3f, elasticInOut(0.3f, 0.45000002f)},
        {FRAME_EASING_ELASTIC_IN_OUT, 0.6f, 0.3f, elasticInOut(0.3f, 0.6f)},
        {FRAME_EASING_BOUNCE_IN, 0, 0, 0},
        {FRAME_EASING_BOUNCE_IN, 0, 1, 1},
        {FRAME_EASING_BOUNCE_OUT, 0, 0.2f, 7.5625f * 0.04f},
        {FRAME_EASING_BOUNCE_IN_OUT, 0, 0.5f, 0.5f},
        {FRAME_EASING_BOUNCE_IN_OUT, 0, 1, 1},
        {FRAME_EASING_BACK_IN, 0, 1, 1},
        {FRAME_EASING_BACK_IN, 0, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {FRAME_EASING_BACK_OUT, 0, 0, 0},
        {FRAME_EASING_BACK_OUT, 0, 1, 1},
        {FRAME_EASING_BACK_IN_OUT, 0, 0.5f, 0.5f},
        {FRAME_EASING_BACK_IN_OUT, 0, 1, 1},
        {14, 0, 0.5f, 0},
        {-1, 0, 0.5f, 0},
    };
    // A fresh easing for each case, so type and value never carry over from the previous one.
    for (const auto& c : cases) {
        ActionFrameEasing easing;
        easing.setEasingType(c.type);
        easing.setEasingValue(c.value);
        EXPECT_NEAR(c.expected, easing.easeValue(c.t), 1e-5f) << "type " << c.type << " t " << c.t;
    }

    ActionFrameEasing easing;
    // At t = 1 the last bounce segment applies: 7.5625 times (1 - 2.625/2.75) squared plus
    // 0.984375, close to 1. At 1.5/2.75 the second segment gives 0.75.
    EXPECT_NEAR(1.0f, easing.bounceTime(1.0f), 1e-5f);
    EXPECT_FLOAT_EQ(7.5625f * (1 - 2.625f / 2.75f) * (1 - 2.625f / 2.75f) + 0.984375f,
                    easing.bounceTime(1.0f));
    EXPECT_NEAR(0.75f, easing.bounceTime(1.5f / 2.75f), 1e-6f);
}

// A running widget tree with a child of each action tag and the timelines loaded for it.
class TimelineTest : public widget_test::WidgetTest {
protected:
    // The children tagged 5 and 6 are what timeline nodes bind to through "ActionTag". The root is
    // retained so that TearDown ends it, and run puts its container node in the scene so that
    // actions tick.
    void SetUp() override {
        widget_test::WidgetTest::SetUp();
        root = UIWidget::create();
        root->retain();
        for (int tag : {5, 6}) {
            UIWidget* child = UIWidget::create();
            child->setActionTag(tag);
            root->addChild(child);
        }
        run(root->getContainerNode());
    }

    void TearDown() override {
        // Purged before the release, because loaded timelines hold their target widgets.
        ActionManager::purge();
        root->release();
        widget_test::WidgetTest::TearDown();
    }

    UIWidget* widget(int tag) { return UIWidgetFinder::seekActionWidgetByActionTag(root, tag); }
    tarra::CCNode* node(int tag) { return widget(tag)->getContainerNode(); }

    // A null target falls back to the root. The dictionary exists only for the length of this
    // call.
    void load(const char* file, const char* animationJson, tarra::CCObject* target = nullptr) {
        EditorJsonDictionary dic;
        dic.initWithJsonText(animationJson);
        ActionManager::shared()->initWithDictionary(file, &dic, target ? target : root);
    }

    UIWidget* root = nullptr;
};

// With 0.1 s per frame id, frames 10 and 20 sit at 1 s and 2 s: a 1 s slide from (0,0) to (100,50)
// while opacity goes from 255 to 55.
const char* kSlide = R"({"actionlist":[{"name":"slide","unittime":0.1,"actionnodelist":[
  {"ActionTag":5,"actionframelist":[
    {"frameid":10,"positionx":0,"positiony":0,"opacity":255},
    {"frameid":20,"positionx":100,"positiony":50,"opacity":55}]}]}]})";

TEST_F(TimelineTest, FramesOfAllKindsAreReadFromOneObject) {
    // One frame entry yields one frame of each kind it has keys for. Frame 3 gives a move, a fade
    // and a tint, frame 4 gives nothing, and frame 6 gives a scale and a rotation: one of each of
    // the five kinds.
    load("ui/demo.json", R"({"actionlist":[{"name":"a","unittime":0.5,"actionnodelist":[
      {"ActionTag":5,"actionframelist":[
        {"frameid":3,"positionx":4,"opacity":300,"colorr":256,"colorg":-1,"colorb":7},
        {"frameid":4,"positiony":9},
        {"frameid":6,"scalex":2,"rotation":45}]}]}]})");
    // Loaded as "ui/demo.json" but found only under the bare name "demo.json".
    ActionObject* action = ActionManager::shared()->getActionByName("demo.json", "a");
    ASSERT_NE(nullptr, action);
    EXPECT_FLOAT_EQ(0.5f, action->getUnitTime());
    EXPECT_FALSE(action->getLoop());
    ASSERT_EQ(1u, action->getActionNodeList()->count());
    auto* actionNode = static_cast<ActionNode*>(action->getActionNodeList()->objectAtIndex(0));
    EXPECT_EQ(widget(5), actionNode->getObject());
    EXPECT_FLOAT_EQ(0.5f, actionNode->getUnitTime());

    // "positiony" without "positionx" makes nothing.
    unsigned int counts[FRAME_TYPE_MAX] = {1, 1, 1, 1, 1};
    for (int i = 0; i < FRAME_TYPE_MAX; ++i) EXPECT_EQ(counts[i], actionNode->getFrameList(i)->count()) << i;
    auto* move = static_cast<ActionMoveFrame*>(actionNode->getFrameList(FRAME_TYPE_MOVE)->objectAtIndex(0));
    EXPECT_EQ(3, move->getFrameIndex());
    EXPECT_POINT(4, 0, move->getPosition());
    auto* scale =
        static_cast<ActionScaleFrame*>(actionNode->getFrameList(FRAME_TYPE_SCALE)->objectAtIndex(0));
    EXPECT_FLOAT_EQ(2, scale->getScaleX());
    // The missing "scaley" reads as 0.
    EXPECT_FLOAT_EQ(0, scale->getScaleY());
    auto* tint = static_cast<ActionTintFrame*>(actionNode->getFrameList(FRAME_TYPE_TINT)->objectAtIndex(0));
    // Colour components keep their low byte: 256 gives 0 and -1 gives 255.
    EXPECT_EQ(0, tint->getColor().r);
    EXPECT_EQ(255, tint->getColor().g);
    EXPECT_EQ(7, tint->getColor().b);
    auto* fade = static_cast<ActionFadeFrame*>(actionNode->getFrameList(FRAME_TYPE_FADE)->objectAtIndex(0));
    EXPECT_EQ(3, fade->getFrameIndex());
    EXPECT_EQ(300, fade->getOpacity());
    EXPECT_EQ(3, actionNode->getFirstFrameIndex());
    EXPECT_EQ(6, actionNode->getLastFrameIndex());
}

TEST_F(TimelineTest, ActionsAreFiledUnderTheBareFileNameAndFoundByFirstName) {
    // Of the two actions named "x", the first wins: unit time 0.2 with looping on.
    load("ui/sub/demo.json",
         R"({"actionlist":[{"name":"x","loop":true,"unittime":0.2},{"name":"x","unittime":0.3},
      {"name":"y","loop":1}]})");
    ActionManager* manager = ActionManager::shared();
    EXPECT_EQ(nullptr, manager->getActionByName("ui/sub/demo.json", "x"));
    ActionObject* x = manager->getActionByName("demo.json", "x");
    ASSERT_NE(nullptr, x);
    EXPECT_FLOAT_EQ(0.2f, x->getUnitTime());
    EXPECT_TRUE(x->getLoop());
    ASSERT_NE(nullptr, manager->getActionByName("demo.json", "y"));
    EXPECT_FALSE(manager->getActionByName("demo.json", "y")->getLoop());  // 1 is not a JSON boolean
    EXPECT_EQ(nullptr, manager->getActionByName("demo.json", "z"));
    EXPECT_EQ(nullptr, manager->playActionByName("other.json", "x"));

    // Reloading replaces the set; a file without an animation section leaves an empty one.
    load("demo.json", R"({"actionlist":[{"name":"z"}]})");
    EXPECT_EQ(nullptr, manager->getActionByName("demo.json", "x"));
    EXPECT_NE(nullptr, manager->getActionByName("demo.json", "z"));
    // A null dictionary empties the set filed under that name.
    manager->initWithDictionary("demo.json", nullptr, root);
    EXPECT_EQ(nullptr, manager->getActionByName("demo.json", "z"));

    load("a.json", R"({"actionlist":[{"name":"q"}]})");
    manager->releaseActions();
    EXPECT_EQ(nullptr, manager->getActionByName("a.json", "q"));
}

// Play sets the first frames at once, replacing (300,300) with (0,0) before any time passes,
// although the first frame id is 10. Halfway through the 1 s span the slide is at about (50,25)
// with opacity 255 - 100 = 155. After 1.05 s in total it rests at the last frame.
TEST_F(TimelineTest, PlayJumpsToTheFirstFramesAndReachesTheLastWithoutDelay) {
    node(5)->setPosition(CCPoint(300, 300));
    load("demo.json", kSlide);
    ActionObject* action = ActionManager::shared()->playActionByName("demo.json", "slide");
    ASSERT_NE(nullptr, action);
    EXPECT_POINT(0, 0, node(5)->getPosition());
    EXPECT_EQ(255, widget(5)->getOpacity());
    advance(0.5f);
    EXPECT_NEAR(50, node(5)->getPosition().x, 2);
    EXPECT_NEAR(25, node(5)->getPosition().y, 1);
    EXPECT_NEAR(155, widget(5)->getOpacity(), 3);
    advance(0.55f);
    EXPECT_POINT(100, 50, node(5)->getPosition());
    EXPECT_EQ(55, widget(5)->getOpacity());
    EXPECT_TRUE(static_cast<ActionNode*>(action->getActionNodeList()->objectAtIndex(0))->isActionDone());
}

// 1.5 s at 0.1 s per frame id is frame 15, halfway between frames 10 and 20: x = 150 and y = 50.
TEST_F(TimelineTest, UpdateToTimeInterpolatesBetweenFramesAndLeavesPastKindsAlone) {
    load("demo.json", R"({"actionlist":[{"name":"a","unittime":0.1,"actionnodelist":[
      {"ActionTag":5,"actionframelist":[
        {"frameid":0,"positionx":0,"positiony":0,"rotation":10},
        {"frameid":10,"positionx":100,"positiony":0},
        {"frameid":20,"positionx":200,"positiony":100}]}]}]})");
    ActionObject* action = ActionManager::shared()->getActionByName("demo.json", "a");
    auto* actionNode = static_cast<ActionNode*>(action->getActionNodeList()->objectAtIndex(0));
    action->updateToFrameByTime(1.5f);
    EXPECT_FLOAT_EQ(1.5f, action->getCurrentTime());
    EXPECT_NEAR(150, node(5)->getPosition().x, 1e-3);
    EXPECT_NEAR(50, node(5)->getPosition().y, 1e-3);
    // The one rotation frame lies before 1.5 s: rotation stays as it was.
    EXPECT_FLOAT_EQ(0, node(5)->getRotation());
    // 1.0 s is frame 10 and returns true. 5.0 s lies past the last frame (2 s), so it returns
    // false and leaves the node where it was.
    EXPECT_TRUE(actionNode->updateActionToTimeLine(1.0f));
    EXPECT_POINT(100, 0, node(5)->getPosition());
    EXPECT_FALSE(actionNode->updateActionToTimeLine(5.0f));
    EXPECT_POINT(100, 0, node(5)->getPosition());
}

// Node 5 rotates over 0 to 0.5 s and moves over 0 to 1 s; node 6 scales over 0 to 2 s. At 0.6 s
// the rotation is done at 90 and x is about 60. At 1.1 s node 5 has stopped at (100,0) and node 6
// is at 1 + 2 x 0.55 = 2.1. At 2.1 s node 6 has finished, and the loop restarts both, so x and the
// scale are near their first frames.
TEST_F(TimelineTest, KindsOfDifferentLengthsRunSideBySideAndALoopRestartsAfterTheSlowest) {
    load("demo.json", R"({"actionlist":[{"name":"a","loop":true,"unittime":0.1,"actionnodelist":[
      {"ActionTag":5,"actionframelist":[
        {"frameid":0,"positionx":0,"positiony":0,"rotation":0},
        {"frameid":5,"rotation":90},
        {"frameid":10,"positionx":100,"positiony":0}]},
      {"ActionTag":6,"actionframelist":[{"frameid":0,"scalex":1,"scaley":1},{"frameid":20,"scalex":3,"scaley":3}]}
      ]}]})");
    ActionManager::shared()->playActionByName("demo.json", "a");
    advance(0.6f);
    EXPECT_FLOAT_EQ(90, node(5)->getRotation());
    EXPECT_NEAR(60, node(5)->getPosition().x, 2);
    advance(0.5f);
    EXPECT_POINT(100, 0, node(5)->getPosition());  // done, waiting for the slower node
    EXPECT_NEAR(2.1f, node(6)->getScaleX(), 0.05f);
    advance(1.0f);
    // The slow node finished and the loop check replayed both from their first frames.
    EXPECT_LT(node(5)->getPosition().x, 20);
    EXPECT_LT(node(6)->getScaleX(), 1.2f);
}

// Tag 42 matches no widget: the node has no object, builds no action and counts as done at once.
TEST_F(TimelineTest, NodesWithoutTargetsDoNothing) {
    load("demo.json", R"({"actionlist":[{"name":"a","unittime":0.1,"actionnodelist":[
      {"ActionTag":42,"actionframelist":[{"frameid":0,"positionx":1},{"frameid":1,"positionx":2}]}]}]})");
    ActionObject* action = ActionManager::shared()->playActionByName("demo.json", "a");
    ASSERT_NE(nullptr, action);
    auto* actionNode = static_cast<ActionNode*>(action->getActionNodeList()->objectAtIndex(0));
    EXPECT_EQ(nullptr, actionNode->getObject());
    EXPECT_EQ(nullptr, actionNode->refreshActionProperty());
    EXPECT_TRUE(actionNode->isActionDone());

    auto* plain = tarra::CCNode::create();
    // A target that is a plain node, not a widget, is logged, and its timeline nodes bind to
    // nothing.
    const std::string log = control_test::capturedLog([&] { load("node.json", kSlide, plain); });
    EXPECT_NE(std::string::npos, log.find("Need a definition of <initActionNodeFromRoot> for gameObject"));
    auto* fromNode = ActionManager::shared()->getActionByName("node.json", "slide");
    EXPECT_EQ(nullptr,
              static_cast<ActionNode*>(fromNode->getActionNodeList()->objectAtIndex(0))->getObject());
}

// Without "unittime" the unit is 0, so every frame sits at time 0.
TEST_F(TimelineTest, SingleFrameKindsMakeNoActionAndMissingUnitTimeIsZero) {
    load("demo.json", R"({"actionlist":[{"name":"a","actionnodelist":[
      {"ActionTag":5,"actionframelist":[{"frameid":0,"positionx":7,"positiony":8}]},
      {"ActionTag":6,"actionframelist":[{"frameid":0,"positionx":0},{"frameid":30,"positionx":30}]}]}]})");
    ActionObject* action = ActionManager::shared()->getActionByName("demo.json", "a");
    EXPECT_FLOAT_EQ(0, action->getUnitTime());
    auto* single = static_cast<ActionNode*>(action->getActionNodeList()->objectAtIndex(0));
    // Node 5 has only one frame per kind, so it builds no action, yet play still applies that
    // frame's state.
    EXPECT_EQ(nullptr, single->refreshActionProperty());
    action->play();
    EXPECT_POINT(7, 8, node(5)->getPosition());
    advance(1.0f / 30);
    EXPECT_POINT(30, 0, node(6)->getPosition());  // zero-length frames end at once
}

TEST_F(TimelineTest, TimelinesHoldTheirTargetsAndAreStoppedWhenDropped) {
    // Only node 5 is in kSlide, so loading adds exactly one reference to widget 5.
    const unsigned int before = widget(5)->retainCount();
    load("demo.json", kSlide);
    // A timeline may be played after its widget tree is gone: it keeps its target alive.
    EXPECT_EQ(before + 1, widget(5)->retainCount());

    ActionObject* action = ActionManager::shared()->getActionByName("demo.json", "slide");
    action->setLoop(true);
    action->play();
    advance(0.5f);
    // Dropping the actions stops them: neither the running sequence nor the loop check moves
    // the widget any more.
    ActionManager::shared()->releaseActions();
    const CCPoint stoppedAt = node(5)->getPosition();
    advance(1.5f);
    EXPECT_POINT(stoppedAt.x, stoppedAt.y, node(5)->getPosition());
}

}  // namespace

namespace {

// An empty node reports 0 for both its first and its last frame index.
TEST(ActionNode, FrameListsEditByKindAndReportTheirIndexRange) {
    ActionNode node;
    EXPECT_EQ(0, node.getFirstFrameIndex());
    EXPECT_EQ(0, node.getLastFrameIndex());
    // autorelease balances the new, so each frame's lasting reference is whatever the node's lists
    // hold.
    auto frame = [](ActionFrame* f, int index) {
        f->setFrameIndex(index);
        f->autorelease();
        return f;
    };
    ActionFrame* late = frame(new ActionMoveFrame(), 30);
    node.addFrame(late);
    node.insertFrame(0, frame(new ActionMoveFrame(), 4));
    // The fade frame at index 2 later becomes the first index overall; the move frame at 40 is the
    // last.
    node.insertFrame(99, frame(new ActionMoveFrame(), 40));  // past the end: appended
    node.addFrame(frame(new ActionFadeFrame(), 2));
    // A null frame adds nothing to any list.
    node.addFrame(nullptr);
    ActionFrame* foreign = frame(new ActionFrame(), 1);
    foreign->setFrameType(FRAME_TYPE_MAX);
    node.addFrame(foreign);  // no list for it: ignored
    ASSERT_EQ(3u, node.getFrameList(FRAME_TYPE_MOVE)->count());
    EXPECT_EQ(
        4, static_cast<ActionFrame*>(node.getFrameList(FRAME_TYPE_MOVE)->objectAtIndex(0))->getFrameIndex());
    EXPECT_EQ(40,
              static_cast<ActionFrame*>(node.getFrameList(FRAME_TYPE_MOVE)->lastObject())->getFrameIndex());
    EXPECT_EQ(2, node.getFirstFrameIndex());
    EXPECT_EQ(40, node.getLastFrameIndex());
    // Removal is by pointer, from the list of the frame's kind.
    node.deleteFrame(late);
    EXPECT_EQ(2u, node.getFrameList(FRAME_TYPE_MOVE)->count());
    node.clearAllFrame();
    for (int i = 0; i < FRAME_TYPE_MAX; ++i) EXPECT_EQ(0u, node.getFrameList(i)->count());
    EXPECT_EQ(0, node.getFirstFrameIndex());
}

}  // namespace
