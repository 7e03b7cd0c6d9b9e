// What the audio system tells on the main thread outlives the director it was asked under: a
// director's end and purge unschedules everything on its scheduler and ends the notification
// centre, and the deliveries go on through the director made after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CDAudioManager.h"
#include "CDBufferLoadRequest.h"
#include "CDConfig.h"
#include "CDSoundEngine.h"
#include "DirectorPurge.h"
#include "FreshProcess.h"
#include "LoopbackAudio.h"
#include "Polling.h"
#include "base/CCPoolManager.h"
#include "director/CCNotificationCenter.h"
#include "linux/CDOpenALDevice.h"

using namespace tarra;
using tarra_test::LoopbackAudio;

namespace {

// Counts the notifications of one name posted through the notification centre of the time (made
// after a purge, which ends the centre before it).
struct Announcements : CCObject {
    explicit Announcements(const char* name) {
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(Announcements::seen), name, nullptr);
    }
    void seen(CCObject*) { ++calls; }
    void stop() { CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    int calls = 0;
};

std::vector<CDBufferLoadRequest> coinAt(int soundId) {
    return {{soundId, (std::string(std::getenv("TARRA_RESOURCE_ROOT")) + "/sfx/coin.caf").c_str()}};
}

class AudioAcrossDirectorsTest : public testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }

    LoopbackAudio loopback;
};

// A load under way when the director ends is posted through the next one, and so are the loads
// started after it (before, its delivery went with the first director and no later load was ever
// told). An engine its owner let go of meanwhile lives until its load is told, then goes.
TEST_F(AudioAcrossDirectorsTest, ALoadUnderWayAtAPurgeIsToldThroughTheNextDirectorAsAreLaterOnes) {
    for (bool ownerLetsGo : {false, true}) {
        SCOPED_TRACE(ownerLetsGo ? "the engine's owner let go" : "the engine is kept");
        const int devicesBefore = cdOpenDeviceCount();
        auto* engine = new CDSoundEngine();
        engine->init();
        ASSERT_TRUE(engine->functioning());
        engine->loadBuffersAsynchronously(coinAt(10));
        if (ownerLetsGo) engine->release();

        tarra_test::purgeSharedDirector();
        auto* loads = new Announcements(kCDN_AsynchLoadComplete);
        EXPECT_TRUE(tarra_test::pumpFramesUntil([&] { return loads->calls == 1; }))
            << "the load under way at the purge was never told";
        if (!ownerLetsGo) {
            EXPECT_EQ(engine->bufferSizeInBytes(10), 19845 * 2);
            engine->loadBuffersAsynchronously(coinAt(11));
            EXPECT_TRUE(tarra_test::pumpFramesUntil([&] { return loads->calls == 2; }))
                << "a load after the purge was never told";
            EXPECT_EQ(engine->bufferSizeInBytes(11), 19845 * 2);
            engine->release();
        }
        EXPECT_EQ(cdOpenDeviceCount(), devicesBefore) << "the engine outlived its loads";
        loads->stop();
        loads->release();
    }
}

// The manager's state never returns to 0 once a manager was built: this runs in a fresh copy of
// the program. The manager built on a worker is announced through the director made after the one
// the building began under (before, the initialiser went with that director's scheduler).
TEST(AudioManagerAcrossDirectors, ABuildUnderWayAtAPurgeIsAnnouncedThroughTheNextDirector) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(tarra_test::exitWithTheResultOf([] {
                    LoopbackAudio loopback;
                    CCPoolManager::sharedPoolManager()->push();
                    ASSERT_EQ(CDAudioManager::sharedManagerState(), 0)
                        << "no manager may exist before this test";
                    CDAudioManager::initAsynchronously(2);
                    tarra_test::purgeSharedDirector();
                    auto* built = new Announcements(kCDN_AudioManagerInitialised);
                    EXPECT_TRUE(tarra_test::pumpFramesUntil([&] { return built->calls >= 1; }))
                        << "the manager was never announced";
                    EXPECT_EQ(built->calls, 1);
                    EXPECT_EQ(CDAudioManager::sharedManagerState(), 2);
                    built->stop();
                    built->release();
                    CDAudioManager::end();
                    CCPoolManager::sharedPoolManager()->pop();
                }),
                testing::ExitedWithCode(0), "");
}

}  // namespace
