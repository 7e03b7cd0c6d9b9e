// The director's frame step, scene stack, pause and resume, projection and statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../scene/Recording.h"
#include "GLTest.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "director/CCDisplayLinkDirector.h"
#include "director/CCScheduler.h"
#include "director/CCTouchDispatcher.h"
#include "labels/CCLabelAtlas.h"
#include "platform/CCApplication.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"
#include "scene/CCScene.h"
#include "transitions/CCTransition.h"

using namespace tarra;
using scene_test::EventLog;

namespace {

using RecordingScene = scene_test::Recording<CCScene>;

class TestApplication : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The frame clock of the tests that drive time: it reads what they set.
struct timeval s_now = {};
int testFrameClock(struct timeval* now) {
    *now = s_now;
    return 0;
}
void advanceTestClock(long long microseconds) {
    const long long now = s_now.tv_sec * 1000000LL + s_now.tv_usec + microseconds;
    s_now.tv_sec = static_cast<time_t>(now / 1000000);
    s_now.tv_usec = static_cast<suseconds_t>(now % 1000000);
}

class DirectorFrameTest : public tarra_test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        CCPoolManager::sharedPoolManager()->push();
        director = CCDirector::sharedDirector();
    }
    void TearDown() override {
        // Purge through the main loop unless the test already did.
        if (!purged) {
            director->end();
            director->mainLoop();
        }
        if (CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller()) caller->end();
        CCPoolManager::sharedPoolManager()->pop();
        CCDirector::setFrameClockForTesting(nullptr);
    }

    // From here on the frames take exactly the time the test lets pass.
    static void driveTime() {
        s_now = {1000, 0};
        CCDirector::setFrameClockForTesting(&testFrameClock);
    }
    static void passTime(long long microseconds) { advanceTestClock(microseconds); }

    RecordingScene* scene(const std::string& name) { return RecordingScene::make(&log, name); }

    // One frame of the main loop; returns the log entries it added.
    std::vector<std::string> frame() {
        size_t before = log.size();
        director->mainLoop();
        return std::vector<std::string>(log.begin() + before, log.end());
    }

    void attachView(float width, float height) {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize(width, height);
        director->setOpenGLView(view);
    }

    CCDirector* director = nullptr;
    EventLog log;
    bool purged = false;
};

using Log = std::vector<std::string>;

TEST_F(DirectorFrameTest, SceneStackOperationsEnterExitAndCleanUpInOrder) {
    // Each scene is made right before it goes on the stack: every frame drains the autorelease
    // pool.
    RecordingScene* a = scene("A");
    director->runWithScene(a);
    EXPECT_EQ(director->getRunningScene(), nullptr);  // switches at the next frame
    EXPECT_EQ(frame(), (Log{"A:enter", "A:enterDone", "A:draw"}));
    EXPECT_EQ(director->getRunningScene(), a);

    // Pushing keeps the covered scene: it exits without cleanup.
    director->pushScene(scene("B"));
    EXPECT_FALSE(director->isSendCleanupToScene());
    EXPECT_EQ(frame(), (Log{"A:exitStart", "A:exit", "B:enter", "B:enterDone", "B:draw"}));

    director->popScene();
    EXPECT_EQ(frame(), (Log{"B:exitStart", "B:exit", "B:cleanup", "A:enter", "A:enterDone", "A:draw"}));

    director->replaceScene(scene("C"));
    EXPECT_EQ(frame(), (Log{"A:exitStart", "A:exit", "A:cleanup", "C:enter", "C:enterDone", "C:draw"}));

    director->pushScene(scene("D"));
    frame();
    director->pushScene(scene("E"));
    frame();
    log.clear();
    // The running top exits and every popped scene is cleaned up at once; the root returns at the
    // next frame, when the old running scene is exited once more and not cleaned up again.
    director->popToRootScene();
    EXPECT_EQ(log, (Log{"E:exitStart", "E:exit", "E:cleanup", "D:cleanup"}));
    EXPECT_EQ(frame(), (Log{"E:exitStart", "E:exit", "C:enter", "C:enterDone", "C:draw"}));

    // Popping the last scene ends the director; the purge comes with the next main loop.
    director->popScene();
    EXPECT_EQ(frame(), (Log{"C:exitStart", "C:exit", "C:cleanup"}));
    purged = true;
}

TEST_F(DirectorFrameTest, EndPurgesAtTheNextMainLoopEvenWhenStopped) {
    director->runWithScene(scene("A"));
    frame();
    static_cast<CCDisplayLinkDirector*>(director)->stopAnimation();
    EXPECT_TRUE(frame().empty());  // stopped: nothing is drawn

    director->end();
    EXPECT_EQ(CCDirector::sharedDirector(), director);
    EXPECT_EQ(frame(), (Log{"A:exitStart", "A:exit", "A:cleanup"}));
    purged = true;
    // The purged director is gone; asking again makes a new one.
    director = CCDirector::sharedDirector();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    purged = false;
}

TEST_F(DirectorFrameTest, TwoReplacementsInOneFrameEnterOnlyTheSecond) {
    RecordingScene* a = scene("A");
    director->runWithScene(a);
    frame();
    RecordingScene* first = scene("first");
    first->retain();
    director->replaceScene(first);
    director->replaceScene(scene("second"));
    EXPECT_EQ(frame(),
              (Log{"A:exitStart", "A:exit", "A:cleanup", "second:enter", "second:enterDone", "second:draw"}));
    // The stack let go of the first replacement without ever entering it.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_FALSE(first->isRunning());
    first->release();
}

TEST_F(DirectorFrameTest, TransitionScenesTakeOverTheEnterAndExitCalls) {
    using RecordingTransition = scene_test::Recording<CCTransitionScene>;
    director->runWithScene(scene("A"));
    frame();
    // Into a transition: the outgoing scene is not exited by the director.
    director->replaceScene(RecordingTransition::make(&log, "T"));
    EXPECT_EQ(frame(), (Log{"T:enter", "T:enterDone", "T:draw"}));
    // Out of a transition: the incoming scene is not entered by the director.
    director->replaceScene(scene("B"));
    EXPECT_EQ(frame(), (Log{"T:exitStart", "T:exit", "T:cleanup", "B:draw"}));
}

TEST_F(DirectorFrameTest, PauseDrawsAtFourFramesPerSecondAndResumeRestoresTheInterval) {
    TestApplication app;
    director->setAnimationInterval(1.0 / 30);
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    EXPECT_EQ(caller->interval(), 2);

    RecordingScene* a = scene("A");
    director->runWithScene(a);
    frame();
    a->schedule(schedule_selector(RecordingScene::tick));
    // The timer's first update only starts its clock.
    EXPECT_EQ(frame(), (Log{"A:draw"}));
    EXPECT_EQ(frame(), (Log{"A:tick", "A:draw"}));

    director->pause();
    director->pause();
    EXPECT_TRUE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    EXPECT_EQ(caller->interval(), 15);
    // Paused: drawn, but nothing scheduled runs.
    unsigned int frames = director->getTotalFrames();
    EXPECT_EQ(frame(), (Log{"A:draw"}));
    EXPECT_EQ(director->getTotalFrames(), frames + 1);

    director->resume();
    EXPECT_FALSE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    EXPECT_EQ(caller->interval(), 2);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);
    EXPECT_EQ(frame(), (Log{"A:tick", "A:draw"}));
}

TEST_F(DirectorFrameTest, DeltaTimeMeasuresTheFrameAndCanBeZeroedOnce) {
    driveTime();
    passTime(5000000);
    director->runWithScene(scene("A"));
    passTime(30000);
    frame();
    // The clock was reset by runWithScene.
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.03f);
    passTime(1250000);
    frame();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.25f);

    director->setNextDeltaTimeZero(true);
    passTime(10000);
    frame();
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    passTime(10000);
    frame();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.01f);

    // A clock that goes back gives an empty frame, never a negative one; time counts on from there.
    passTime(-500000);
    frame();
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    passTime(20000);
    frame();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.02f);
}

TEST_F(DirectorFrameTest, NotificationNodeIsDrawnAboveTheRunningScene) {
    director->runWithScene(scene("A"));
    auto* overlay = scene_test::RecordingNode::make(&log, "overlay");
    overlay->retain();
    director->setNotificationNode(overlay);
    EXPECT_EQ(overlay->retainCount(), 3u);  // ours, the pool's and the director's
    EXPECT_EQ(scene_test::draws(frame()), (Log{"A", "overlay"}));
    director->setNotificationNode(nullptr);
    EXPECT_EQ(overlay->retainCount(), 1u);
    overlay->release();
}

TEST_F(DirectorFrameTest, ViewGivesWindowSizeProjectionAndTouchRouting) {
    attachView(960, 640);
    EXPECT_TRUE(director->getWinSize().equals(CCSize(960, 640)));
    EXPECT_EQ(CCEGLView::sharedOpenGLView()->getTouchDelegate(),
              static_cast<EGLTouchDelegate*>(director->getTouchDispatcher()));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 960);
    EXPECT_EQ(viewport[3], 640);
    EXPECT_NEAR(director->getZEye(), 553.35f, 0.01f);

    for (ccDirectorProjection projection : {kCCDirectorProjection2D, kCCDirectorProjection3D}) {
        SCOPED_TRACE(projection);
        director->setProjection(projection);
        EXPECT_EQ(director->getProjection(), projection);
        // The top-left of the view is the top-left of the scene in GL coordinates; in 3D the
        // plane z = 0 spans 0.998 of the window, so it lands within a point of the corner.
        float tolerance = projection == kCCDirectorProjection2D ? 0.05f : 1.0f;
        CCPoint topLeft = director->convertToGL(CCPoint(0, 0));
        EXPECT_NEAR(topLeft.x, 0.0f, tolerance);
        EXPECT_NEAR(topLeft.y, 640.0f, tolerance);
        for (CCPoint p : {CCPoint(100, 50), CCPoint(480, 320), CCPoint(959, 639)}) {
            CCPoint back = director->convertToUI(director->convertToGL(p));
            EXPECT_NEAR(back.x, p.x, 0.05f);
            EXPECT_NEAR(back.y, p.y, 0.05f);
        }
    }

    director->setContentScaleFactor(2.0f);
    EXPECT_TRUE(director->getWinSizeInPixels().equals(CCSize(1920, 1280)));
}

TEST_F(DirectorFrameTest, CustomProjectionCallsTheDelegate) {
    struct Delegate : CCProjectionDelegate {
        void applyProjection() override { ++calls; }
        int calls = 0;
    } delegate;
    attachView(960, 640);
    director->setProjection(kCCDirectorProjectionCustom);
    director->setDelegate(&delegate);
    director->setProjection(kCCDirectorProjectionCustom);
    EXPECT_EQ(delegate.calls, 1);
    director->setDelegate(nullptr);
}

TEST_F(DirectorFrameTest, StatisticsTextsFitTheirBuffer) {
    struct Case {
        ccStatsValue which;
        double value;
        const char* text;
    } cases[] = {
        {kCCStatsSecondsPerFrame, 0.016666, "0.017"},
        {kCCStatsSecondsPerFrame, 2.5, "2.500"},
        {kCCStatsFrameRate, 59.94, "59.9"},
        {kCCStatsDraws, 7, "   7"},
        {kCCStatsDraws, 12345, "12345"},
        // Past the buffer the texts are cut, never written beyond it.
        {kCCStatsSecondsPerFrame, 123456.789, "123456.78"},
        {kCCStatsFrameRate, 123456789.0, "123456789"},
        {kCCStatsDraws, 4294967295.0, "429496729"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(director->statsText(c.which, c.value), c.text);
    }
}

TEST_F(DirectorFrameTest, StatisticsLabelsAreBuiltWithTheViewAndDrawTheirValues) {
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
    attachView(960, 640);
    CCTexture2D* digits = CCTextureCache::sharedTextureCache()->textureForKey("cc_fps_images");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getPixelsWide(), 256u);
    EXPECT_EQ(digits->getPixelsHigh(), 32u);
    EXPECT_EQ(digits->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);

    // Three labels stacked in the bottom-left corner, scaled by 640 / 320.
    CCLabelAtlas* fps = director->getFPSLabel();
    CCLabelAtlas* spf = director->getSPFLabel();
    CCLabelAtlas* draws = director->getDrawsLabel();
    ASSERT_TRUE(fps && spf && draws);
    EXPECT_STREQ(fps->getString(), "00.0");
    EXPECT_STREQ(spf->getString(), "0.000");
    EXPECT_STREQ(draws->getString(), "000");
    EXPECT_FLOAT_EQ(fps->getScale(), 2.0f);
    EXPECT_TRUE(fps->getPosition().equals(CCPointZero));
    EXPECT_TRUE(spf->getPosition().equals(CCPoint(0, 34)));
    EXPECT_TRUE(draws->getPosition().equals(CCPoint(0, 68)));

    // The same content scale factor again keeps the labels.
    director->setContentScaleFactor(1.0f);
    EXPECT_EQ(director->getFPSLabel(), fps);

    director->setProjection(kCCDirectorProjection2D);
    director->setDisplayStats(true);
    driveTime();
    director->runWithScene(scene("A"));
    passTime(100000);
    frame();
    // Not yet half a second since the last refresh: the labels keep their values.
    EXPECT_STREQ(fps->getString(), "00.0");
    EXPECT_STREQ(spf->getString(), "0.000");
    // Past half a second: two frames in 0.6 s.
    passTime(500000);
    g_uNumberOfDraws = 0;
    frame();
    EXPECT_STREQ(fps->getString(), "3.3");
    EXPECT_STREQ(draws->getString(), "   0");
    // No time passes inside a frame on the test clock.
    EXPECT_STREQ(spf->getString(), "0.000");
    // The counter restarts for every frame.
    EXPECT_EQ(g_uNumberOfDraws, 0u);

    // The digits show in the bottom-left corner over the black clear.
    frame();
    std::vector<unsigned char> pixels(96 * 64 * 4);
    glReadPixels(0, 0, 96, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 150 ? 1 : 0;
    EXPECT_GT(lit, 50);
}

// A scene whose drawing takes a known time on the test clock.
class TimedScene : public CCScene {
public:
    static TimedScene* make(long long drawMicros) {
        auto* scene = new TimedScene();
        scene->init();
        scene->autorelease();
        scene->m_drawMicros = drawMicros;
        return scene;
    }
    void draw() override { advanceTestClock(m_drawMicros); }
    void setDrawMicros(long long micros) { m_drawMicros = micros; }

private:
    long long m_drawMicros = 0;
};

TEST_F(DirectorFrameTest, SecondsPerFrameIsTheFramesOwnWorkOnTheFrameClock) {
    // Near the wall clock's seconds since 1970, so that mixing the two clocks would still show.
    driveTime();
    s_now = {1700000000, 250000};
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    attachView(960, 640);
    director->setDisplayStats(true);
    TimedScene* scene = TimedScene::make(40000);  // 40 ms of drawing per frame
    director->runWithScene(scene);

    frame();
    // 600 ms idle between frames: the next frame refreshes the statistics.
    passTime(600000);
    frame();
    EXPECT_NEAR(director->getDeltaTime(), 0.64f, 1e-4f);  // start to start: work plus idle time
    ASSERT_NE(director->getSPFLabel(), nullptr);
    EXPECT_STREQ(director->getSPFLabel()->getString(), "0.040");

    // Slower drawing shows at the next refresh.
    scene->setDrawMicros(125000);
    frame();
    passTime(600000);
    frame();
    EXPECT_STREQ(director->getSPFLabel()->getString(), "0.125");
}

}  // namespace
