/*
 * Tests how the engine's modifiers and loaders behave: interpolation curves, faders and a panner
 * driving sources, the engine and background music, interrupt groups passing flags down nested
 * members, asynchronous buffer loads, and asynchronous manager start-up. The fixture builds an
 * engine per test and loads a tone into buffer 0, which every sound source here is made from.
 * Modifiers are driven by calling modify with a position in their run directly, so each result is
 * checked right after the call. Notifications are counted by a small observer while
 * pumpFramesUntil runs frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "CDAudioInterruptTargetGroup.h"
#include "CDAudioManager.h"
#include "CDBufferLoadRequest.h"
#include "CDConfig.h"
#include "CDFloatInterpolator.h"
#include "CDLongAudioSource.h"
#include "CDLongAudioSourceFader.h"
#include "CDSoundEngine.h"
#include "CDSoundEngineFader.h"
#include "CDSoundSource.h"
#include "CDSoundSourceFader.h"
#include "CDSoundSourcePanner.h"
#include "FreshProcess.h"
#include "LoopbackAudio.h"
#include "Polling.h"
#include "director/CCDirector.h"
#include "director/CCNotificationCenter.h"
#include "director/CCScheduler.h"

using namespace tarra;
using tarra_test::LoopbackAudio;

namespace {

TEST(FloatInterpolator, CurvesAtTheirPoints) {
    const float nan = std::nanf("");
    // The linear cases show t above 1 clamping (2 gives 10) and a NaN t giving the end value,
    // while t below 0 is not clamped (-0.5 gives -5). The S-curve value at 0.25 equals 3t²−2t³:
    // 0.1875−0.03125 = 0.15625. The exponential curve is not symmetric: 0→1 at 0.5 gives 0.03025,
    // but 1→0 gives 0.03125.
    const struct {
        int type;
        float start, end, t, expected;
    } cases[] = {
        {kIT_Linear, 0, 10, 0.5f, 5},
        {kIT_Linear, 0, 10, 1, 10},
        {kIT_Linear, 0, 10, 2, 10},
        {kIT_Linear, 0, 10, -0.5f, -5},
        {kIT_Linear, 0, 10, nan, 10},
        {kIT_SCurve, 0, 1, 0.5f, 0.5f},
        {kIT_SCurve, 0, 1, 0.25f, 0.15625f},
        {kIT_Exponential, 0, 1, 0, 0},
        {kIT_Exponential, 0, 1, 0.5f, 0.030250f},
        {kIT_Exponential, 0, 1, 1, 1},
        {kIT_Exponential, 1, 0, 0.5f, 0.03125f},
        {3, 0, 1, 0.5f, 0},
        {3, 0, 1, 1, 1},
    };
    for (const auto& c : cases) {
        // The 1e-6 tolerance absorbs float rounding, and the message names the type and t of a
        // failing case.
        EXPECT_NEAR(CDFloatInterpolator(c.type, c.start, c.end).interpolate(c.t), c.expected, 1e-6)
            << c.type << " at " << c.t;
    }
}

class ModifierTest : public testing::Test {
protected:
    // Members are built before SetUp, so loopback exists before the engine is created and is
    // destroyed only after TearDown releases it.
    void SetUp() override {
        engine = new CDSoundEngine();
        engine->init();
        tone = tarra_test::sineTone(4410);
        // The byte size is the sample count times two for 16-bit samples: 4410 samples give 8820
        // bytes, 0.1 s at 44100 Hz.
        engine->loadBufferFromData(0, tone.data(), AL_FORMAT_MONO16, ALsizei(tone.size() * 2), 44100);
    }
    void TearDown() override { engine->release(); }

    LoopbackAudio loopback;
    CDSoundEngine* engine = nullptr;
    std::vector<int16_t> tone;
};

TEST_F(ModifierTest, FadersReachTheirTargetsAndStopWhenAsked) {
    CDSoundSource* source = engine->soundSourceForSound(0, 0);
    auto* fader = new CDSoundSourceFader(source, kIT_Linear, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(fader->endValue(), 0.0f);
    source->setLooping(true);
    source->play();
    // Linear 1→0 at half its run gives gain 0.5.
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(source->gain(), 0.5f);
    fader->setStopTargetWhenComplete(true);
    // Reaching the end with stop requested both sets gain 0 and stops the looping source.
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(source->gain(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
    source->release();  // the fader keeps it
    fader->release();

    CDSoundSource* panned = engine->soundSourceForSound(0, 0);
    auto* panner = new CDSoundSourcePanner(panned, kIT_SCurve, -1.0f, 1.0f);
    panner->modify(0.25f);
    // The S-curve at 0.25 maps the range -1..1 to -1 + 2×0.15625 = -0.6875.
    EXPECT_FLOAT_EQ(panned->pan(), -1.0f + 2.0f * 0.15625f);
    panner->modify(2.0f);
    EXPECT_FLOAT_EQ(panned->pan(), 1.0f);
    panned->release();
    panner->release();

    auto* engineFader = new CDSoundEngineFader(engine, kIT_Exponential, 1.0f, 0.2f);
    engineFader->modify(1.0f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.2f);
    engine->playSound(0, 0, 1, 0, 1, true);
    engineFader->setStopTargetWhenComplete(true);
    // The end value is changed after a completed run; modify(3) clamps to the new end, 0.8, and
    // completing with stop requested halts the looping sound just played.
    engineFader->setEndValue(0.8f);
    engineFader->modify(3.0f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.8f);
    ALint state = 0;
    alGetSourcei(engine->sourceIdAtIndex(2), AL_SOURCE_STATE, &state);
    EXPECT_NE(state, AL_PLAYING);
    engineFader->release();
}

TEST_F(ModifierTest, AFadeShapesTheRenderedOutput) {
    ALCdevice* device = alcGetContextsDevice(engine->openALContext());
    CDSoundSource* source = engine->soundSourceForSound(0, 0);
    source->setLooping(true);
    source->play();
    auto* fader = new CDSoundSourceFader(source, kIT_Linear, 1.0f, 0.0f);
    std::vector<double> levels;
    // Five steps take the gain from 1 to 0, and each step renders 4410 frames before it is
    // measured.
    for (int step = 0; step <= 4; ++step) {
        fader->modify(step / 4.0f);
        // The mixer ramps a gain change over its first block: measure after it.
        levels.push_back(LoopbackAudio::rms(LoopbackAudio::render(device, 4410), -1, 2205));
    }
    // Levels must fall strictly from step to step; at gain 0, step 4 is only held under a small
    // bound.
    for (int step = 1; step < 4; ++step) EXPECT_LT(levels[step], levels[step - 1]);
    EXPECT_LT(levels[4], 1.0);
    fader->release();
    source->release();
}

TEST_F(ModifierTest, InterruptGroupsPassTheirFlagsOnIncludingToLateMembers) {
    CDSoundSource* a = engine->soundSourceForSound(0, 0);
    CDSoundSource* b = engine->soundSourceForSound(0, 0);
    auto* group = new CDAudioInterruptTargetGroup();
    auto* inner = new CDAudioInterruptTargetGroup();
    group->addAudioInterruptTarget(a);
    group->addAudioInterruptTarget(inner);
    // Muting the group reaches its direct member a and, through the nested group, inner.
    group->setMute(true);
    EXPECT_TRUE(group->mute());
    EXPECT_TRUE(a->mute());
    EXPECT_TRUE(inner->mute());
    // b joins inner after the mute and still comes out muted, so a group applies its flags to
    // members added later.
    inner->addAudioInterruptTarget(b);
    EXPECT_TRUE(b->mute());
    // a leaves before setEnabled, so only members still reached through the group (here b, via
    // inner) are disabled.
    group->removeAudioInterruptTarget(a);
    group->setEnabled(false);
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(b->enabled());
    group->release();
    inner->release();
    a->release();
    b->release();
}

TEST(LongAudioSourceFader, PausesItsSourceWhenComplete) {
    LoopbackAudio loopback;
    CDAudioManager* manager = CDAudioManager::sharedManager();
    CDLongAudioSource* music = manager->backgroundMusic();
    manager->playBackgroundMusic("sounds/camp.mp3", true);
    // The fader drives the shared manager's background music; on completion with stop requested it
    // pauses the music rather than only silencing it.
    auto* fader = new CDLongAudioSourceFader(music, kIT_Linear, 1.0f, 0.0f);
    fader->setStopTargetWhenComplete(true);
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    fader->modify(1.0f);
    EXPECT_TRUE(music->paused());
    EXPECT_FALSE(music->isPlaying());
    fader->release();
    CDAudioManager::end();
}

// Observer for the notification tests: seen is the selector, and calls counts the notifications
// delivered.
struct Counter : CCObject {
    int calls = 0;
    void seen(CCObject*) { ++calls; }
};

TEST_F(ModifierTest, AsynchronousLoadsFillTheBuffersAndReportOnTheMainThread) {
    auto* counter = new Counter();
    // Observes the completion notification; the waits below pump frames until it has been
    // delivered.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(counter, callfuncO_selector(Counter::seen),
                                                                  kCDN_AsynchLoadComplete, nullptr);
    const std::string root = std::string(std::getenv("TARRA_RESOURCE_ROOT")) + "/";
    // Three files under the resource root and one relative path that is expected not to load; ids
    // need not be contiguous.
    std::vector<CDBufferLoadRequest> requests = {
        {10, (root + "sfx/coin.caf").c_str()},
        {11, (root + "sfx/land.caf").c_str()},
        {12, "sfx/missing.caf"},
        {90, (root + "sfx/click.caf").c_str()},
    };
    // Stdout is captured and thrown away across the load and the wait.
    testing::internal::CaptureStdout();
    engine->loadBuffersAsynchronously(requests);
    ASSERT_TRUE(tarra_test::pumpFramesUntil([&] { return counter->calls == 1; }));
    testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
    // Each size is a sample count times two bytes: 19845 samples give 39690 bytes.
    EXPECT_EQ(engine->bufferSizeInBytes(10), 19845 * 2);
    EXPECT_EQ(engine->bufferSizeInBytes(11), 6174 * 2);
    // A failed request leaves its id without a valid buffer, while the other requests still load.
    EXPECT_FALSE(engine->validateBufferId(12));
    EXPECT_EQ(engine->bufferSizeInBytes(90), 3528 * 2);
    EXPECT_EQ(engine->bufferTotal(), 96);
    EXPECT_LT(engine->playSound(90, 0, 1, 0, 1, false), kCDSoundRefused);

    // An empty request list still completes: a second notification arrives and progress reads 1.0.
    engine->loadBuffersAsynchronously({});
    ASSERT_TRUE(tarra_test::pumpFramesUntil([&] { return counter->calls == 2; }));
    EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
    // Observers are removed before release, so the center no longer refers to counter once it is
    // freed.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(counter);
    counter->release();
}

// The manager's state never returns to 0 once a manager was built (ending it leaves the state as
// it was), and other tests of this program build one: the build from nothing runs in a fresh copy
// of the program.
TEST(AudioManager, BuildsOnAWorkerAndAnnouncesItselfOnTheMainThread) {
    // The threadsafe style runs the child in a newly started copy of the test program, so the
    // lambda begins with no manager built.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The test passes only if the child exits with code 0; the empty pattern accepts any stderr
    // output.
    EXPECT_EXIT(tarra_test::exitWithTheResultOf([] {
                    LoopbackAudio loopback;
                    ASSERT_EQ(CDAudioManager::sharedManagerState(), 0)
                        << "no manager may exist before this test";
                    auto* counter = new Counter();
                    CCNotificationCenter::sharedNotificationCenter()->addObserver(
                        counter, callfuncO_selector(Counter::seen), kCDN_AudioManagerInitialised, nullptr);
                    // The build starts on a worker; the repeated call while it is under way must
                    // post no second notification, which the calls == 1 check confirms.
                    CDAudioManager::initAsynchronously(2);
                    CDAudioManager::initAsynchronously(2);  // already under way: nothing
                    EXPECT_TRUE(tarra_test::pumpFramesUntil([&] { return counter->calls >= 1; }));
                    EXPECT_EQ(counter->calls, 1);
                    EXPECT_EQ(CDAudioManager::sharedManagerState(), 2);
                    EXPECT_TRUE(CDAudioManager::sharedManager()->soundEngine()->functioning());
                    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(counter);
                    counter->release();
                    CDAudioManager::end();
                }),
                testing::ExitedWithCode(0), "");
}

}  // namespace
