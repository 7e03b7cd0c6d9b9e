// Scene transitions driven through the director's frame: enter and exit order of both scenes,
// the fade's colour over time, touches dropped while a transition runs, the final replacement,
// and every other transition ending with its incoming scene running.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../scene/DirectorGLTest.h"
#include "../scene/Recording.h"
#include "base/CCSet.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "director/CCTouch.h"
#include "director/CCTouchDelegateProtocol.h"
#include "director/CCTouchDispatcher.h"
#include "platform/linux/CCDirectorCaller.h"
#include "scene/CCLayerColor.h"
#include "transitions/CCTransitionCrossFade.h"
#include "transitions/CCTransitionFade.h"
#include "transitions/CCTransitionFadeBL.h"
#include "transitions/CCTransitionFadeDown.h"
#include "transitions/CCTransitionFadeTR.h"
#include "transitions/CCTransitionFadeUp.h"
#include "transitions/CCTransitionFlipAngular.h"
#include "transitions/CCTransitionFlipX.h"
#include "transitions/CCTransitionFlipY.h"
#include "transitions/CCTransitionJumpZoom.h"
#include "transitions/CCTransitionMoveInB.h"
#include "transitions/CCTransitionMoveInL.h"
#include "transitions/CCTransitionMoveInR.h"
#include "transitions/CCTransitionMoveInT.h"
#include "transitions/CCTransitionRotoZoom.h"
#include "transitions/CCTransitionShrinkGrow.h"
#include "transitions/CCTransitionSlideInB.h"
#include "transitions/CCTransitionSlideInL.h"
#include "transitions/CCTransitionSlideInR.h"
#include "transitions/CCTransitionSlideInT.h"
#include "transitions/CCTransitionSplitCols.h"
#include "transitions/CCTransitionSplitRows.h"
#include "transitions/CCTransitionTurnOffTiles.h"
#include "transitions/CCTransitionZoomFlipAngular.h"
#include "transitions/CCTransitionZoomFlipX.h"
#include "transitions/CCTransitionZoomFlipY.h"

using namespace tarra;
using scene_test::EventLog;

namespace {

using RecordingScene = scene_test::Recording<CCScene>;
using Log = std::vector<std::string>;

// Targeted touch delegate that counts the touches it receives. Returning true from ccTouchBegan
// claims each touch it is offered.
class TouchCounter : public CCObject, public CCTargetedTouchDelegate {
public:
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Fixture that drives the shared director frame by frame and records scene events into log through
// named recording scenes.
class TransitionTest : public tarra_test::DirectorGLTest {
protected:
    void SetUp() override {
        DirectorGLTest::SetUp();
        director = CCDirector::sharedDirector();
    }
    // Ends the director and runs one more main-loop pass after it, then ends the director caller
    // when one exists, all before the GL fixture's own teardown.
    void TearDown() override {
        director->end();
        director->mainLoop();
        if (CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller()) caller->end();
        DirectorGLTest::TearDown();
    }

    // Makes a recording scene that writes entries prefixed with name, such as "A:draw", into this
    // fixture's log.
    RecordingScene* scene(const std::string& name) { return RecordingScene::make(&log, name); }

    // One director frame in which no time passes; returns the log entries it added.
    Log frame() {
        // Remembers the log size so that only this frame's entries are returned. With the next
        // delta forced to zero, the frame itself moves no action, so time advances only through
        // tick.
        const size_t before = log.size();
        director->setNextDeltaTimeZero(true);
        director->mainLoop();
        return Log(log.begin() + long(before), log.end());
    }
    // Time passing for the actions and timers, outside any frame.
    void tick(float dt) { director->getScheduler()->update(dt); }

    // Runs scene "A" and returns it.
    RecordingScene* runA() {
        // The log is cleared after the first frame, so each test starts from an empty log with A
        // already running.
        RecordingScene* a = scene("A");
        director->runWithScene(a);
        frame();
        log.clear();
        return a;
    }

    // Reads the opacity of the colour layer the transition keeps under the tag kSceneFade; a
    // missing layer reads as 0, the same as a fully clear one.
    GLubyte fadeOpacity(CCTransitionScene* transition) {
        auto* layer = dynamic_cast<CCLayerColor*>(transition->getChildByTag(kSceneFade));
        return layer ? layer->getOpacity() : GLubyte(0);
    }

    // Sends one touch to the director's dispatcher.
    void touch() {
        // One touch with id 0 at (10, 20), sent as began and then ended so the dispatcher sees a
        // complete touch.
        auto* t = new CCTouch();
        t->setTouchInfo(0, 10, 20);
        CCSet* touches = CCSet::create();
        touches->addObject(t);
        t->release();
        director->getTouchDispatcher()->touchesBegan(touches, nullptr);
        director->getTouchDispatcher()->touchesEnded(touches, nullptr);
    }

    CCDirector* director = nullptr;
    EventLog log;
};

TEST_F(TransitionTest, FadeEntersAndExitsBothScenesFadesThroughTheColourAndHandsOver) {
    RecordingScene* a = runA();
    a->retain();
    RecordingScene* b = scene("B");
    CCTransitionFade* fade = CCTransitionFade::create(1.0f, b);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getOutScene(), a);
    director->replaceScene(fade);

    // The transition takes over: the outgoing scene starts to exit, the incoming one enters
    // hidden; only the outgoing scene is drawn.
    EXPECT_EQ(frame(), (Log{"A:exitStart", "B:enter", "A:draw"}));
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(fadeOpacity(fade), 0);

    tick(0);  // the actions' first step takes no time
    tick(0.25f);
    EXPECT_EQ(fadeOpacity(fade), 127);
    EXPECT_EQ(frame(), (Log{"A:draw"}));
    tick(0.25f);  // half-way: full colour and the scenes swap
    EXPECT_EQ(fadeOpacity(fade), 255);
    EXPECT_EQ(frame(), (Log{"B:draw"}));
    tick(0.25f);
    EXPECT_EQ(fadeOpacity(fade), 127);
    tick(0.25f);  // the fade ends; the hand-over timer is scheduled and armed
    EXPECT_EQ(fadeOpacity(fade), 0);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(director->getRunningScene(), fade);

    // The frame's scheduler step fires the hand-over and the director switches in the same frame.
    // The incoming scene finishes entering, the outgoing one exits and is cleaned up; the
    // incoming scene is not entered a second time.
    EXPECT_EQ(frame(), (Log{"A:exit", "B:enterDone", "A:cleanup", "B:draw"}));
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    a->release();
}

// The counter is registered at priority 0 and sees the first touch before any transition starts.
// The three touches sent during the 0.5 s fade must not reach it.
TEST_F(TransitionTest, TouchesAreDroppedWhileATransitionRuns) {
    runA();
    auto* counter = new TouchCounter();
    director->getTouchDispatcher()->addTargetedDelegate(counter, 0, true);
    touch();
    EXPECT_EQ(counter->began, 1);

    director->replaceScene(CCTransitionFade::create(0.5f, scene("B")));
    frame();
    for (int i = 0; i < 3; ++i) {
        touch();
        tick(0.1f);
        frame();
    }
    EXPECT_EQ(counter->began, 1);

    // Ticks for up to 2 s, well past the 0.5 s fade, until the running scene has no children; the
    // transition holds its scenes as children, while the recording scene holds none.
    for (int i = 0; i < 20 && director->getRunningScene()->getChildrenCount() > 0; ++i) {
        tick(0.1f);
        frame();
    }
    // Two zero-length steps and a frame finish any hand-over still pending, so the running scene
    // is no longer a transition when the check runs.
    tick(0);
    tick(0);
    frame();
    ASSERT_EQ(dynamic_cast<CCTransitionScene*>(director->getRunningScene()), nullptr);
    touch();
    EXPECT_EQ(counter->began, 2);
    director->getTouchDispatcher()->removeDelegate(counter);
    counter->release();
}

// A one-second run of ticks covers the 0.2 s fade several times over, so a single frame afterwards
// shows the whole hand-over.
TEST_F(TransitionTest, PushedTransitionLeavesTheOutgoingSceneUncleaned) {
    runA();
    director->pushScene(CCTransitionFade::create(0.2f, scene("B")));
    frame();
    log.clear();
    for (int i = 0; i < 10; ++i) tick(0.1f);
    // The outgoing scene exits without cleanup: it stays on the stack below.
    EXPECT_EQ(frame(), (Log{"A:exit", "B:enterDone", "B:draw"}));
}

// With nothing running, the fade still has a non-null outgoing scene, and after 1 s of ticks, well
// past its 0.2 s length, B runs.
TEST_F(TransitionTest, WithoutARunningSceneAnEmptySceneIsLeft) {
    RecordingScene* b = scene("B");
    CCTransitionFade* fade = CCTransitionFade::create(0.2f, b, ccc3(255, 0, 0));
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->getOutScene(), nullptr);
    director->runWithScene(fade);
    frame();
    for (int i = 0; i < 10; ++i) tick(0.1f);
    frame();
    EXPECT_EQ(director->getRunningScene(), b);
    // A scene cannot be its own successor.
    EXPECT_EQ(CCTransitionFade::create(0.2f, b), nullptr);
    // A null incoming scene is refused as well.
    EXPECT_EQ(CCTransitionScene::create(0.2f, nullptr), nullptr);
}

// Interrupts a one-second fade at 0.3 s, before its half-way swap.
TEST_F(TransitionTest, ASceneChangeDuringATransitionFinishesItFirst) {
    runA();
    director->replaceScene(CCTransitionFade::create(1.0f, scene("B")));
    frame();
    tick(0);
    tick(0.3f);
    log.clear();

    // The plain replace finishes the running fade first: A exits and is cleaned up and B finishes
    // entering; B then exits and is cleaned up in the same frame, and C enters. Touch dispatch,
    // which is off during transitions, is on again afterwards.
    director->replaceScene(scene("C"));
    EXPECT_EQ(frame(), (Log{"A:exit", "B:enterDone", "A:cleanup", "B:exitStart", "B:exit", "B:cleanup",
                            "C:enter", "C:enterDone", "C:draw"}));
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());

    // A transition made while another runs leaves the scene the running one is heading to.
    director->replaceScene(CCTransitionFade::create(0.2f, scene("D")));
    frame();
    log.clear();
    // While the D fade runs, a new transition takes as its outgoing scene the scene D that the
    // running one is heading to, not the transition; D has no children, whereas the transition
    // holds its scenes as children.
    auto* second = CCTransitionFade::create(0.2f, scene("E"));
    EXPECT_EQ(second->getOutScene()->getChildrenCount(), 0u);
    director->replaceScene(second);
    const Log switched = frame();
    // Replacing finishes the D transition first, so the frame starts with C leaving; the new
    // transition then runs, and after 1 s, well past 0.2 s, E runs with touches on.
    EXPECT_EQ(switched.front(), "C:exit");
    EXPECT_EQ(director->getRunningScene(), second);
    for (int i = 0; i < 10; ++i) tick(0.1f);
    frame();
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(static_cast<RecordingScene*>(director->getRunningScene())->name(), "E");
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
}

// Runs every transition type in turn, each replacing the scene the previous case brought in.
// inOnTop records whether each type draws its incoming scene above the outgoing one.
TEST_F(TransitionTest, EveryTransitionEndsWithItsIncomingSceneRunning) {
    using Maker = std::function<CCTransitionScene*(float, CCScene*)>;
    struct Case {
        const char* name;
        Maker make;
        bool inOnTop;
    };
    const Case cases[] = {
        {"RotoZoom", [](float t, CCScene* s) { return CCTransitionRotoZoom::create(t, s); }, true},
        {"JumpZoom", [](float t, CCScene* s) { return CCTransitionJumpZoom::create(t, s); }, true},
        {"MoveInL", [](float t, CCScene* s) { return CCTransitionMoveInL::create(t, s); }, true},
        {"MoveInR", [](float t, CCScene* s) { return CCTransitionMoveInR::create(t, s); }, true},
        {"MoveInT", [](float t, CCScene* s) { return CCTransitionMoveInT::create(t, s); }, true},
        {"MoveInB", [](float t, CCScene* s) { return CCTransitionMoveInB::create(t, s); }, true},
        {"SlideInL", [](float t, CCScene* s) { return CCTransitionSlideInL::create(t, s); }, false},
        {"SlideInR", [](float t, CCScene* s) { return CCTransitionSlideInR::create(t, s); }, true},
        {"SlideInT", [](float t, CCScene* s) { return CCTransitionSlideInT::create(t, s); }, false},
        {"SlideInB", [](float t, CCScene* s) { return CCTransitionSlideInB::create(t, s); }, true},
        {"ShrinkGrow", [](float t, CCScene* s) { return CCTransitionShrinkGrow::create(t, s); }, true},
        {"FlipX", [](float t, CCScene* s) { return CCTransitionFlipX::create(t, s); }, true},
        {"FlipY", [](float t, CCScene* s) { return CCTransitionFlipY::create(t, s); }, true},
        {"FlipAngular", [](float t, CCScene* s) { return CCTransitionFlipAngular::create(t, s); }, true},
        {"ZoomFlipX", [](float t, CCScene* s) { return CCTransitionZoomFlipX::create(t, s); }, true},
        {"ZoomFlipY", [](float t, CCScene* s) { return CCTransitionZoomFlipY::create(t, s); }, true},
        {"ZoomFlipAngular", [](float t, CCScene* s) { return CCTransitionZoomFlipAngular::create(t, s); },
         true},
        {"CrossFade", [](float t, CCScene* s) { return CCTransitionCrossFade::create(t, s); }, true},
        {"TurnOffTiles", [](float t, CCScene* s) { return CCTransitionTurnOffTiles::create(t, s); }, false},
        {"SplitCols", [](float t, CCScene* s) { return CCTransitionSplitCols::create(t, s); }, true},
        {"SplitRows", [](float t, CCScene* s) { return CCTransitionSplitRows::create(t, s); }, true},
        {"FadeTR", [](float t, CCScene* s) { return CCTransitionFadeTR::create(t, s); }, false},
        {"FadeBL", [](float t, CCScene* s) { return CCTransitionFadeBL::create(t, s); }, false},
        {"FadeUp", [](float t, CCScene* s) { return CCTransitionFadeUp::create(t, s); }, false},
        {"FadeDown", [](float t, CCScene* s) { return CCTransitionFadeDown::create(t, s); }, false},
    };
    // current holds the name of the scene being replaced, so each case can look for that scene's
    // cleanup entry.
    std::string current = runA()->name();
    for (const Case& c : cases) {
        RecordingScene* next = scene(c.name);
        CCTransitionScene* transition = c.make(0.4f, next);
        ASSERT_NE(transition, nullptr) << c.name;
        EXPECT_EQ(transition->isInSceneOnTop(), c.inOnTop) << c.name;
        director->replaceScene(transition);
        frame();
        // Touch dispatch is off from the first frame of a transition.
        EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents()) << c.name;
        log.clear();
        // Up to 30 steps of 0.05 s give 1.5 s, enough for a 0.4 s transition plus its hand-over;
        // the loop stops as soon as the incoming scene runs.
        for (int i = 0; i < 30 && director->getRunningScene() != next; ++i) {
            tick(0.05f);
            frame();
        }
        EXPECT_EQ(director->getRunningScene(), next) << c.name;
        EXPECT_NE(std::find(log.begin(), log.end(), current + ":cleanup"), log.end()) << c.name;
        EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents()) << c.name;
        // The incoming scene is back at rest and shown.
        EXPECT_TRUE(next->isVisible()) << c.name;
        EXPECT_FLOAT_EQ(next->getScale(), 1) << c.name;
        EXPECT_TRUE(next->getPosition().equals(CCPointZero)) << c.name;
        current = c.name;
    }
}

// Every flip here is created without an orientation argument; the X and angular flips expect
// right-over and the Y flips up-over. A runs first, so each flip has an outgoing scene, though
// none of them is ever run.
TEST_F(TransitionTest, FlipsWithoutAnOrientationUseTheForwardAngles) {
    struct Case {
        const char* name;
        CCTransitionSceneOriented* transition;
        tOrientation expected;
    };
    runA();
    const Case cases[] = {
        {"FlipX", CCTransitionFlipX::create(1, scene("B")), kCCTransitionOrientationRightOver},
        {"FlipY", CCTransitionFlipY::create(1, scene("B")), kCCTransitionOrientationUpOver},
        {"FlipAngular", CCTransitionFlipAngular::create(1, scene("B")), kCCTransitionOrientationRightOver},
        {"ZoomFlipX", CCTransitionZoomFlipX::create(1, scene("B")), kCCTransitionOrientationRightOver},
        {"ZoomFlipY", CCTransitionZoomFlipY::create(1, scene("B")), kCCTransitionOrientationUpOver},
        {"ZoomFlipAngular", CCTransitionZoomFlipAngular::create(1, scene("B")),
         kCCTransitionOrientationRightOver},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.transition, nullptr) << c.name;
        EXPECT_EQ(c.transition->getOrientation(), c.expected) << c.name;
    }
}

// Slide-in-left starts B one window width less half a point to the left. After half of the
// one-second slide, B has moved right, and A and B are still exactly that distance apart, to
// within 1e-3.
TEST_F(TransitionTest, SlidesMoveBothScenesByTheWindowLessHalfAPoint) {
    runA();
    RecordingScene* b = scene("B");
    CCTransitionSlideInL* slide = CCTransitionSlideInL::create(1.0f, b);
    CCScene* a = slide->getOutScene();
    director->replaceScene(slide);
    frame();
    const float w = director->getWinSize().width;
    EXPECT_FLOAT_EQ(b->getPosition().x, -(w - 0.5f));
    tick(0);
    tick(0.5f);
    // Both scenes have moved by the same eased amount, so they stay edge to edge.
    EXPECT_GT(b->getPosition().x, -(w - 0.5f));
    EXPECT_NEAR(a->getPosition().x - b->getPosition().x, w - 0.5f, 1e-3f);
}

}  // namespace
