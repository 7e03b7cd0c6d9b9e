/*
 * Tests of the sound engine against a loopback OpenAL device whose mix is rendered on demand and
 * measured. Each test gets a fresh engine with a 0.1 s mono tone in buffer 0, plays it through
 * groups, gains, pitch and pan, and checks returned source names, source states and the rendered
 * samples. Rendering is what advances the mixer, so tests render past the tone's end between plays
 * to keep one sound from leaking into the next measurement.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include "CDSoundEngine.h"
#include "CDSoundSource.h"
#include "LoopbackAudio.h"
#include "base/CCArray.h"
#include "base/CCInteger.h"
#include "base/CCString.h"
#include "director/CCNotificationCenter.h"

using namespace tarra;
using tarra_test::LoopbackAudio;
using tarra_test::sineTone;

namespace {

class SoundEngineTest : public testing::Test {
protected:
    void SetUp() override {
        engine = new CDSoundEngine();
        engine->init();
        ASSERT_TRUE(engine->functioning());
        device = alcGetContextsDevice(engine->openALContext());
        // 4410 frames at 44100 Hz is the 0.1 s the duration checks expect.
        tone = sineTone(4410);  // 0.1 s
        // The size is in bytes: 4410 16-bit samples give 8820.
        ASSERT_TRUE(
            engine->loadBufferFromData(0, tone.data(), AL_FORMAT_MONO16, ALsizei(tone.size() * 2), 44100));
    }
    // Uses the safe release because the last test hands the engine off and leaves this pointer
    // null.
    void TearDown() override { CC_SAFE_RELEASE(engine); }

    std::vector<int16_t> render(int frames) { return LoopbackAudio::render(device, frames); }
    ALint state(ALuint source) {
        ALint s = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &s);
        return s;
    }

    // Constructed before SetUp creates the engine and destroyed only after TearDown has released
    // it.
    LoopbackAudio loopback;
    CDSoundEngine* engine = nullptr;
    ALCdevice* device = nullptr;
    std::vector<int16_t> tone;
};

TEST_F(SoundEngineTest, AnEffectSoundsForItsLengthThenStops) {
    // By default there are 32 sources, and group 0 covers all of them.
    EXPECT_EQ(engine->sourceTotal(), 32);
    EXPECT_TRUE(engine->getGainWorks());
    const ALuint source = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    ASSERT_LT(source, kCDSoundRefused);
    // Twice the tone's length, so the mix holds the whole sound and then silence.
    const auto mix = render(8820);
    EXPECT_GT(LoopbackAudio::rms(mix, -1, 0, 4000), 2000.0);
    EXPECT_NEAR(double(LoopbackAudio::soundingFrames(mix)), 4410.0, 64.0);
    EXPECT_EQ(state(source), AL_STOPPED);
    // 8820 bytes / 2 bytes per sample / 44100 Hz = 0.1 s.
    EXPECT_NEAR(engine->bufferDurationInSeconds(0), 0.1f, 1e-6f);
}

TEST_F(SoundEngineTest, GainPitchAndPanChangeTheRenderedOutput) {
    // The arguments are sound id, group, pitch, pan, gain and looping, as the measurements below
    // bear out.
    engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    const double full = LoopbackAudio::rms(render(4000));
    // 4000 + 4410 frames is past the 4410-frame tone, so the first play has ended before the next
    // one starts.
    render(4410);
    engine->playSound(0, 0, 1.0f, 0.0f, 0.5f, false);
    const double half = LoopbackAudio::rms(render(4000));
    EXPECT_NEAR(half / full, 0.5, 0.05);

    render(4410);
    engine->playSound(0, 0, 2.0f, 0.0f, 1.0f, false);
    // At pitch 2 the 4410 samples are used up in 2205 output frames.
    EXPECT_NEAR(double(LoopbackAudio::soundingFrames(render(8820))), 2205.0, 64.0);  // twice as fast

    engine->playSound(0, 0, 1.0f, 1.0f, 1.0f, false);
    const auto right = render(4000);
    // Channel 1 is the right channel: a pan of +1 makes it at least twice as loud as channel 0.
    EXPECT_GT(LoopbackAudio::rms(right, 1), 2.0 * LoopbackAudio::rms(right, 0));
    render(4410);
    engine->playSound(0, 0, 1.0f, -1.0f, 1.0f, false);
    const auto left = render(4000);
    EXPECT_GT(LoopbackAudio::rms(left, 0), 2.0 * LoopbackAudio::rms(left, 1));
}

TEST_F(SoundEngineTest, MasterGainAndMuteScaleEverything) {
    engine->setMasterGain(0.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
    // Muting leaves the reported master gain unchanged.
    engine->setMute(true);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
    engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    EXPECT_LT(LoopbackAudio::rms(render(4000)), 1.0);
    // A gain set while muted is kept and applied when the engine is unmuted.
    engine->setMasterGain(0.25f);  // stored for unmuting
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.25f);
    render(4410);
    engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false);
    EXPECT_GT(LoopbackAudio::rms(render(4000)), 1000.0);
}

TEST_F(SoundEngineTest, GroupZeroHandsOutSourcesRoundRobinAndReusesTheFirstAfterAll) {
    // Looping, so none of the 32 sources frees up while the loop hands them out.
    ALuint first = engine->playSound(0, 0, 1, 0, 1, true);
    ALuint previous = first;
    for (int i = 1; i < 32; ++i) {
        const ALuint source = engine->playSound(0, 0, 1, 0, 1, true);
        ASSERT_LT(source, kCDSoundRefused);
        EXPECT_NE(source, previous);
        previous = source;
    }
    // Once every source is busy, the round robin comes back to the first and interrupts its loop.
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), first);  // interrupts the looping first
    // Group 7 is undefined, which yields no source rather than a refusal.
    EXPECT_EQ(engine->playSound(0, 7, 1, 0, 1, false), kCDNoSource);
    // Sound 5 was never loaded and -1 is out of range; both are refused.
    EXPECT_EQ(engine->playSound(5, 0, 1, 0, 1, false), kCDSoundRefused);
    EXPECT_EQ(engine->playSound(-1, 0, 1, 0, 1, false), kCDSoundRefused);
}

TEST_F(SoundEngineTest, NonInterruptibleGroupsLockedSourcesAndBlockedGroups) {
    const int sizes[] = {8, 24};
    // Group 0 gets source indices 0 to 7 and group 1 gets 8 to 31.
    ASSERT_TRUE(engine->defineSourceGroups(sizes, 2));
    EXPECT_EQ(engine->sourceGroupTotal(), 2u);
    EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, false), engine->sourceIdAtIndex(8));

    engine->setSourceGroupNonInterruptible(0, true);
    // Non-interruptible: once all 8 sources of group 0 loop, a ninth play finds none.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(engine->playSound(0, 0, 1, 0, 1, true), engine->sourceIdAtIndex(i));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kCDNoSource);
    engine->stopSound(engine->sourceIdAtIndex(3));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), engine->sourceIdAtIndex(3));
    engine->stopAllSounds();

    // A sound source locks its source, and round robin goes on from index 3 to 4.
    CDSoundSource* held = engine->soundSourceForSound(0, 0);  // takes source 4 (after 3)
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->sourceId(), engine->sourceIdAtIndex(4));
    // Seven plays cycle through the group's other sources and never take the locked one.
    for (int i = 0; i < 7; ++i) EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), held->sourceId());
    held->release();
    bool reused = false;
    // After the release, index 4 is back in rotation and comes up within a full cycle of 8.
    for (int i = 0; i < 8; ++i)
        reused |= engine->playSound(0, 0, 1, 0, 1, false) == engine->sourceIdAtIndex(4);
    EXPECT_TRUE(reused);

    // With this flag set, group 1 refuses plays; clearing it lets them through again.
    engine->setSourceGroupEnabled(1, true);
    EXPECT_TRUE(engine->sourceGroupEnabled(1));
    EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, false), kCDSoundRefused);
    engine->setSourceGroupEnabled(1, false);
    EXPECT_LT(engine->playSound(0, 1, 1, 0, 1, false), kCDSoundRefused);

    // Groups larger than the sources there are end at the last source.
    const int tooMany[] = {30, 30};
    // 30 + 30 exceeds 32, so group 0 is 0 to 29 and group 1 is cut to indices 30 and 31.
    engine->defineSourceGroups(tooMany, 2);
    engine->setSourceGroupNonInterruptible(1, true);
    EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, true), engine->sourceIdAtIndex(30));
    EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, true), engine->sourceIdAtIndex(31));
    EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, true), kCDNoSource);

    CCArray* boxed = CCArray::create();
    boxed->addObject(CCInteger::create(4));
    boxed->addObject(CCString::create("x"));
    engine->defineSourceGroups(boxed);
    EXPECT_EQ(engine->sourceGroupTotal(), 2u);
    EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, false), kCDNoSource);  // the string counts as 0
}

// The table starts with 64 entries and grows in steps of 16 until it holds the id: 64 gives 80,
// and 100 gives 112 (80, 96, 112).
TEST_F(SoundEngineTest, TheBufferTableGrowsInStepsOfSixteenUpToTheId) {
    EXPECT_EQ(engine->bufferTotal(), 64);
    ASSERT_TRUE(engine->loadBufferFromData(64, tone.data(), AL_FORMAT_MONO16, 8820, 44100));
    EXPECT_EQ(engine->bufferTotal(), 80);
    ASSERT_TRUE(engine->loadBufferFromData(100, tone.data(), AL_FORMAT_STEREO16, 8820, 44100));
    EXPECT_EQ(engine->bufferTotal(), 112);
    // Stereo 16-bit is 4 bytes per frame: 8820 / 4 / 44100 = 0.05 s.
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(100), 8820.0f / 44100 * 0.25f);
    // A load without data fails and leaves id 3 invalid, whose size then reads as -1.
    EXPECT_FALSE(engine->loadBufferFromData(3, nullptr, AL_FORMAT_MONO16, 0, 44100));
    EXPECT_FALSE(engine->validateBufferId(3));
    EXPECT_EQ(engine->bufferSizeInBytes(3), -1);
}

TEST_F(SoundEngineTest, UnloadingStopsAndDetachesEverySourceThatPlaysTheBuffer) {
    // The first two round-robin plays take the sources at indices 0 and 1, which are checked
    // below.
    const ALuint a = engine->playSound(0, 0, 1, 0, 1, true);
    const ALuint b = engine->playSound(0, 0, 1, 0, 1, true);
    const ALuint oldName = engine->bufferIdForSound(0);
    ASSERT_TRUE(engine->unloadBuffer(0));
    EXPECT_EQ(state(a), AL_STOPPED);
    EXPECT_EQ(state(b), AL_STOPPED);
    EXPECT_EQ(engine->attachedBufferIdAtIndex(0), 0u);
    EXPECT_EQ(engine->attachedBufferIdAtIndex(1), 0u);
    EXPECT_FALSE(engine->validateBufferId(0));
    // The entry still holds a nonzero OpenAL name, even though the id no longer validates.
    EXPECT_NE(engine->bufferIdForSound(0), 0u);
    (void)oldName;
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kCDSoundRefused);
}

TEST_F(SoundEngineTest, DisablingRefusesPlaysAndAFailedPlayWithoutContextIsReported) {
    engine->setEnabled(false);
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kCDSoundRefused);
    engine->setEnabled(true);

    struct Observer : CCObject {
        int calls = 0;
        void seen(CCObject*) { ++calls; }
    };
    auto* observer = new Observer();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        observer, callfuncO_selector(Observer::seen), kCDN_BadAlContext, nullptr);
    // With no current context, a play gets no source and posts one bad-context notification.
    alcMakeContextCurrent(nullptr);
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kCDNoSource);
    EXPECT_EQ(observer->calls, 1);
    // The context is restored so that the rest of the test and TearDown run against it.
    alcMakeContextCurrent(engine->openALContext());
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(observer);
    observer->release();
}

TEST_F(SoundEngineTest, SoundSourcesControlTheirOwnSourceAndKeepTheEngine) {
    CDSoundSource* source = engine->soundSourceForSound(0, 0);
    ASSERT_NE(source, nullptr);
    source->setGain(0.5f);
    // Muting a sound source, like muting the engine, keeps its reported gain.
    source->setMute(true);
    EXPECT_FLOAT_EQ(source->gain(), 0.5f);
    source->setMute(false);
    EXPECT_FLOAT_EQ(source->gain(), 0.5f);
    source->setPan(0.25f);
    EXPECT_FLOAT_EQ(source->pan(), 0.25f);
    source->setLooping(true);
    EXPECT_TRUE(source->looping());
    EXPECT_FLOAT_EQ(source->durationInSeconds(), 0.1f);
    EXPECT_TRUE(source->play());
    EXPECT_TRUE(source->isPlaying());
    // Disabling stops the source and makes later plays fail.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->play());

    // The engine's owner lets go first: the source keeps the engine and unlocks safely afterwards.
    CDSoundEngine* owned = engine;
    // Cleared so that TearDown does not release the engine a second time.
    engine = nullptr;
    owned->release();
    EXPECT_TRUE(source->rewind());
    source->release();
}

}  // namespace
