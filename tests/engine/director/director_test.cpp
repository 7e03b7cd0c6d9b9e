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
#include "director/CCTouchDispatcher.h"

using namespace tarra;

namespace {

class DirectorTest : public tarra_test::PoolTest {
protected:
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

    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.0f);
    EXPECT_TRUE(director->getWinSize().equals(CCSizeZero));
    EXPECT_EQ(director->getTotalFrames(), 0u);
}

TEST_F(DirectorTest, DefaultValuesComeFromTheConfiguration) {
    CCDirector* director = CCDirector::sharedDirector();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getProjection(), kCCDirectorProjection3D);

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
    conf->setObject("tarra.gl.projection", CCString::create("custom"));
    director->setDefaultValues();
    EXPECT_EQ(director->getProjection(), kCCDirectorProjectionCustom);
}

TEST_F(DirectorTest, SettersRetainTheNewServiceBeforeReleasingTheOld) {
    CCDirector* director = CCDirector::sharedDirector();
    CCScheduler* original = director->getScheduler();
    director->setScheduler(original);  // the same again: kept alive, nothing changes
    EXPECT_EQ(original->retainCount(), 1u);

    auto* replacement = new CCScheduler();
    original->retain();
    director->setScheduler(replacement);
    EXPECT_EQ(director->getScheduler(), replacement);
    EXPECT_EQ(replacement->retainCount(), 2u);
    EXPECT_EQ(original->retainCount(), 1u);
    original->release();
    replacement->release();

    auto* keypad = new CCKeypadDispatcher();
    director->setKeypadDispatcher(keypad);
    keypad->release();
    EXPECT_EQ(director->getKeypadDispatcher(), keypad);

    // The accelerometer is owned outright: the old one is deleted (ASan would flag a leak).
    director->setAccelerometer(director->getAccelerometer());
    director->setAccelerometer(new CCAccelerometer());
}

TEST_F(DirectorTest, ReleasingTheDirectorLetsTheNextCallBuildAFreshOne) {
    CCDirector* first = CCDirector::sharedDirector();
    CCScheduler* scheduler = first->getScheduler();
    scheduler->retain();
    first->release();
    EXPECT_EQ(scheduler->retainCount(), 1u);  // the director let go of its scheduler
    scheduler->release();

    CCDirector* second = CCDirector::sharedDirector();
    ASSERT_NE(second->getScheduler(), nullptr);
    EXPECT_EQ(second->getClassTypeInfo(), ccHashTypeName(typeid(CCDirector).name()));
}

TEST_F(DirectorTest, CoordinatesPassThroughUnchangedWithoutAView) {
    CCDirector* director = CCDirector::sharedDirector();
    EXPECT_TRUE(director->convertToGL(CCPoint(3, 4)).equals(CCPoint(3, 4)));
    EXPECT_TRUE(director->convertToUI(CCPoint(3, 4)).equals(CCPoint(3, 4)));
    EXPECT_TRUE(director->getWinSizeInPixels().equals(CCSizeZero));
}

}  // namespace
