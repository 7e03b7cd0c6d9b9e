/*
 * Checks the shared director: which services exist once it is first reached, the defaults it reads
 * from the configuration, how its setters hand over ownership, and how it is rebuilt after
 * release. It also checks view/GL point conversion under both projections and how the pixel size
 * scales. No GL view exists here, so the projection tests write the window size through a member
 * pointer in a derived helper and load the kazmath matrices themselves. The fixture releases the
 * director after each test, so every test starts from a freshly built one.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "PoolScope.h"
#include "actions/CCActionManager.h"
#include "base/CCString.h"
#include "director/CCAccelerometer.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "director/CCKeypadDispatcher.h"
#include "director/CCScheduler.h"
#include "director/CCTouch.h"
#include "director/CCTouchDispatcher.h"
#include "math/GL/matrix.h"

using namespace tarra;

namespace {

class DirectorTest : public tarra_test::PoolTest {
protected:
    // Releasing the singleton makes the next sharedDirector() call build a new director, and
    // purging the configuration keeps keys set by one test out of the next; the pool base teardown
    // runs last.
    void TearDown() override {
        CCDirector::sharedDirector()->release();
        CCConfiguration::purgeConfiguration();
        tarra_test::PoolTest::TearDown();
    }
};

TEST_F(DirectorTest, InitCreatesTheServicesAndRegistersTheActionManagerFirst) {
    CCDirector* director = CCDirector::sharedDirector();
    EXPECT_EQ(director, CCDirector::sharedDirector());
    ASSERT_NE(director->getScheduler(), nullptr);
    ASSERT_NE(director->getActionManager(), nullptr);
    ASSERT_NE(director->getTouchDispatcher(), nullptr);
    EXPECT_NE(director->getKeypadDispatcher(), nullptr);
    EXPECT_NE(director->getAccelerometer(), nullptr);
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);

    // Held by the director and by its per-frame entry in the scheduler, not paused.
    EXPECT_EQ(director->getActionManager()->retainCount(), 2u);
    EXPECT_FALSE(director->getScheduler()->isTargetPaused(director->getActionManager()));
    // It survives the removal of everything at priority 0 and above.
    director->getScheduler()->unscheduleAllWithMinPriority(0);
    EXPECT_EQ(director->getActionManager()->retainCount(), 2u);

    // With no GL view the window size stays zero, and no frame has been drawn yet.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.0f);
    EXPECT_TRUE(director->getWinSize().equals(CCSizeZero));
    EXPECT_EQ(director->getTotalFrames(), 0u);
}

TEST_F(DirectorTest, DefaultValuesComeFromTheConfiguration) {
    CCDirector* director = CCDirector::sharedDirector();
    // These are the values before any configuration key is set: 60 frames per second, stats off,
    // 3D projection.
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getProjection(), kCCDirectorProjection3D);

    // Configuration values are strings and are read only when setDefaultValues runs again: "30"
    // gives an interval of 1/30 s, "1" turns stats on, "2d" picks the 2D projection.
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();
    conf->setObject("tarra.fps", CCString::create("30"));
    conf->setObject("tarra.display_fps", CCString::create("1"));
    conf->setObject("tarra.gl.projection", CCString::create("2d"));
    director->setDefaultValues();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    EXPECT_TRUE(director->isDisplayStats());
    EXPECT_EQ(director->getProjection(), kCCDirectorProjection2D);

    // Unknown projection text leaves the projection as it was.
    conf->setObject("tarra.gl.projection", CCString::create("isometric"));
    director->setDefaultValues();
    EXPECT_EQ(director->getProjection(), kCCDirectorProjection2D);
    // "custom" is the third accepted text and maps to kCCDirectorProjectionCustom.
    conf->setObject("tarra.gl.projection", CCString::create("custom"));
    director->setDefaultValues();
    EXPECT_EQ(director->getProjection(), kCCDirectorProjectionCustom);
}

TEST_F(DirectorTest, SettersRetainTheNewServiceBeforeReleasingTheOld) {
    CCDirector* director = CCDirector::sharedDirector();
    CCScheduler* original = director->getScheduler();
    director->setScheduler(original);  // the same again: kept alive, nothing changes
    // A count of 1 shows that the retain of the new value and the release of the old one cancelled
    // out; releasing first would have freed the scheduler before it was retained again.
    EXPECT_EQ(original->retainCount(), 1u);

    auto* replacement = new CCScheduler();
    // The extra retain keeps the original alive after the director lets go, so the drop from 2 to
    // 1 can be checked.
    original->retain();
    director->setScheduler(replacement);
    EXPECT_EQ(director->getScheduler(), replacement);
    // Two references: the one from new and the director's.
    EXPECT_EQ(replacement->retainCount(), 2u);
    EXPECT_EQ(original->retainCount(), 1u);
    original->release();
    replacement->release();

    auto* keypad = new CCKeypadDispatcher();
    director->setKeypadDispatcher(keypad);
    // After this release the director is the sole owner, so the getter must still return a live
    // object.
    keypad->release();
    EXPECT_EQ(director->getKeypadDispatcher(), keypad);

    // The accelerometer is owned outright: the old one is deleted (ASan would flag a leak).
    director->setAccelerometer(director->getAccelerometer());
    // Passing the current accelerometer first must not delete it; only this real replacement frees
    // the previous one.
    director->setAccelerometer(new CCAccelerometer());
}

TEST_F(DirectorTest, ReleasingTheDirectorLetsTheNextCallBuildAFreshOne) {
    CCDirector* first = CCDirector::sharedDirector();
    CCScheduler* scheduler = first->getScheduler();
    // The extra retain keeps the scheduler alive through the director's release, so its count can
    // be read afterwards.
    scheduler->retain();
    first->release();
    EXPECT_EQ(scheduler->retainCount(), 1u);  // the director let go of its scheduler
    scheduler->release();

    CCDirector* second = CCDirector::sharedDirector();
    ASSERT_NE(second->getScheduler(), nullptr);
    // The rebuilt object reports the hashed type name of CCDirector itself.
    EXPECT_EQ(second->getClassTypeInfo(), ccHashTypeName(typeid(CCDirector).name()));
}

// Sets the director's window size, which otherwise comes from the GL view.
struct WinSize : CCDirector {
    // Naming the protected member through a derived class lets the test write the window size on
    // the singleton, which has no setter for it.
    static void set(const CCSize& size) {
        CCDirector::sharedDirector()->*(&WinSize::m_obWinSizeInPoints) = size;
    }
};

// Loads the projection and model-view matrices of the director's 2D or 3D projection for a window.
void loadProjection(bool threeD, float w, float h) {
    kmMat4 projection;
    kmMat4 modelview;
    if (threeD) {
        // For a height of 640, zEye ≈ 553.35; at a 60° field of view the plane z = 0 then shows
        // about 638.96 of the 640 units, which is the 0.998 noted below.
        float zEye = h / 1.1566f;
        // A far plane at twice the eye distance keeps the plane z = 0 well inside the frustum.
        kmMat4PerspectiveProjection(&projection, 60, w / h, 0.1f, zEye * 2);
        kmVec3 eye = {w / 2, h / 2, zEye};
        kmVec3 center = {w / 2, h / 2, 0};
        kmVec3 up = {0, 1, 0};
        kmMat4LookAt(&modelview, &eye, &center, &up);
    } else {
        // An orthographic box from (0, 0) to (w, h) maps window points one to one, so 2D errors
        // are only float rounding.
        kmMat4OrthographicProjection(&projection, 0, w, 0, h, -1024, 1024);
        kmMat4Identity(&modelview);
    }
    // The director's conversions below use these two stacks, so both must be loaded before
    // converting.
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadMatrix(&projection);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadMatrix(&modelview);
}

class DirectorProjectionTest : public DirectorTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        // Frees the matrix stacks filled by loadProjection before the director itself is released.
        kmGLFreeAll();
        DirectorTest::TearDown();
    }
};

TEST_P(DirectorProjectionTest, ViewAndGLCoordinatesConvertBothWays) {
    CCDirector* director = CCDirector::sharedDirector();
    WinSize::set(CCSize(960, 640));
    loadProjection(GetParam(), 960, 640);

    // In 3D the plane z = 0 spans about 0.998 of the window, so the corners land within a pixel.
    const float mapTolerance = GetParam() ? 1.0f : 0.05f;
    struct Case {
        CCPoint ui;
        CCPoint gl;
    };
    // Each case pairs a view point (origin top-left) with its GL point (origin bottom-left), so y
    // becomes 640 − y; for example (10, 20) becomes (10, 620). Converting back must return the
    // view point within 0.1.
    for (const Case& c :
         {Case{CCPoint(0, 0), CCPoint(0, 640)}, Case{CCPoint(960, 640), CCPoint(960, 0)},
          Case{CCPoint(480, 320), CCPoint(480, 320)}, Case{CCPoint(10, 20), CCPoint(10, 620)}}) {
        CCPoint gl = director->convertToGL(c.ui);
        EXPECT_NEAR(gl.x, c.gl.x, mapTolerance) << c.ui.x << "," << c.ui.y;
        EXPECT_NEAR(gl.y, c.gl.y, mapTolerance) << c.ui.x << "," << c.ui.y;
        CCPoint back = director->convertToUI(gl);
        EXPECT_NEAR(back.x, c.ui.x, 0.1f);
        EXPECT_NEAR(back.y, c.ui.y, 0.1f);
    }

    // A touch converts its points when asked; on its begin report the previous point is the
    // converted (0, 0) of the view, so the delta is not zero.
    CCTouch touch;
    // This is touch id 0 at view (10, 20), which is GL (10, 620). The previous point is the view
    // origin converted, GL (0, 640), so the delta is (10, −20).
    touch.setTouchInfo(0, 10, 20);
    EXPECT_NEAR(touch.getLocation().y, 620, mapTolerance);
    EXPECT_NEAR(touch.getDelta().x, 10, mapTolerance);
    EXPECT_NEAR(touch.getDelta().y, -20, mapTolerance);
    // Moving to (15, 20) makes the previous point (10, 620), so the delta is (5, 0), while the
    // start location stays at the first report.
    touch.setTouchInfo(0, 15, 20);
    EXPECT_NEAR(touch.getDelta().x, 5, 0.05f);
    EXPECT_NEAR(touch.getDelta().y, 0, 0.05f);
    EXPECT_NEAR(touch.getStartLocation().x, 10, mapTolerance);
    EXPECT_NEAR(touch.getPreviousLocation().x, 10, mapTolerance);
}

// Runs the conversion test once in 2D (false) and once in 3D (true), naming each run after its
// projection.
INSTANTIATE_TEST_SUITE_P(Projections, DirectorProjectionTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThreeD" : "TwoD";
                         });

TEST_F(DirectorTest, WindowSizeInPixelsScalesByTheContentScale) {
    WinSize::set(CCSize(960, 640));
    struct Scale : CCDirector {
        // Uses the same member-pointer trick as WinSize, here for the protected content scale
        // factor.
        static void set(float f) { CCDirector::sharedDirector()->*(&Scale::m_fContentScaleFactor) = f; }
    };
    Scale::set(2.0f);
    // A window of 960 × 640 points at scale 2 is 1920 × 1280 pixels.
    EXPECT_TRUE(CCDirector::sharedDirector()->getWinSizeInPixels().equals(CCSize(1920, 1280)));
}

TEST_F(DirectorTest, CoordinatesPassThroughUnchangedWithoutAView) {
    CCDirector* director = CCDirector::sharedDirector();
    // With no GL view loaded, both conversions return the input point unchanged, and the pixel
    // size is zero because the window size is.
    EXPECT_TRUE(director->convertToGL(CCPoint(3, 4)).equals(CCPoint(3, 4)));
    EXPECT_TRUE(director->convertToUI(CCPoint(3, 4)).equals(CCPoint(3, 4)));
    EXPECT_TRUE(director->getWinSizeInPixels().equals(CCSizeZero));
}

}  // namespace
