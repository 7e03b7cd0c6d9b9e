/*
 * Tests the facade's effects, music, volumes, modes and failure logs, all on loopback devices that
 * the tests render by hand. Each FacadeTest case builds its audio on first use through
 * Facade::sharedEngine or CDAudioManager::sharedManager, and TearDown ends both. Effects and music
 * go to two devices: effects to the device of the sound engine's OpenAL context, music to the
 * streamer's own. renderMusic drives the music as the game loop would. It waits for the feeder,
 * renders one 2205-frame slice (0.05 s at 44100), then ticks the scheduler by 0.05 s, so ended
 * sounds are told in step with what was heard.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "AudioTestFiles.h"
#include "CDAudioManager.h"
#include "CDConfig.h"
#include "CDLongAudioSource.h"
#include "CDSoundEngine.h"
#include "LoopbackAudio.h"
#include "Polling.h"
#include "SimpleAudioEngine.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDMusicStreamer.h"
#include "linux/SimpleAudioEngine.h"

using namespace tarra;
using tarra_test::LoopbackAudio;
using Facade = TarraAudio::SimpleAudioEngine;

namespace {

// Holds a LoopbackAudio for the whole test, so every device opened while it lives is one whose
// output the test renders.
class FacadeTest : public testing::Test {
protected:
    // The facade leaves the audio manager behind; it goes too, so that no test finds another's.
    void TearDown() override {
        Facade::end();
        // Facade::end alone leaves the manager in state 2 (see TypeHashAndRebuildAfterEnd), so
        // this second end is what takes the manager, its engine and its streamer away.
        CDAudioManager::end();
    }

    // Looked up on every call, so after an end and a rebuild it names the new engine, not a
    // released one.
    CDSoundEngine* engine() { return CDAudioManager::sharedManager()->soundEngine(); }
    ALCdevice* effectsDevice() { return alcGetContextsDevice(engine()->openALContext()); }
    // The streamer exists only once music has been asked for; the tests call this only after that.
    ALCdevice* musicDevice() { return CDMusicStreamer::existingStreamer()->device(); }
    // The level of the music after a change has settled: the mixer ramps gain changes over its
    // first block.
    double settledMusicLevel(int frames) {
        // Slices are 2205 frames, so 8820 frames is four slices and the level is taken over the
        // last 6615 of them; 6615 frames gives three slices and a level over 4410.
        const auto mix = renderMusic(frames);
        return LoopbackAudio::rms(mix, -1, 2205);
    }
    // Whether the music feeder has queued again what the device played, within a generous deadline.
    bool feederCaughtUp() { return tarra_test::waitUntilMusicFed(CDMusicStreamer::existingStreamer()); }
    // Renders the music in slices, letting the feeder catch up (with the first chunk of a sound
    // just started, then with what was played) and running a frame (which tells of ended sounds)
    // after each. A feeder that falls behind fails the test at once: what is rendered after that
    // means nothing, and nothing more is rendered.
    std::vector<int16_t> renderMusic(int frames) {
        std::vector<int16_t> all;
        // Checked before the first slice: a sound just started must have its first chunk queued,
        // or the first slice renders silence that means nothing.
        if (!feederCaughtUp()) {
            ADD_FAILURE() << "the music feeder never queued the first chunk";
            feederStalled = true;
        }
        // The count rounds up to whole slices; 3 * 19845 is exactly 27 slices and 44100 is 20.
        // Once feederStalled is set it stays set for the test, so every later call returns an
        // empty vector.
        for (int done = 0; done < frames && !feederStalled; done += 2205) {
            auto part = LoopbackAudio::render(musicDevice(), 2205);
            all.insert(all.end(), part.begin(), part.end());
            if (!feederCaughtUp()) {
                ADD_FAILURE() << "the music feeder never caught up after " << done + 2205 << " frames";
                feederStalled = true;
            }
            // One tick per slice keeps scheduled time equal to rendered time: 2205 / 44100 = 0.05
            // s.
            CCDirector::sharedDirector()->getScheduler()->update(0.05f);
        }
        return all;
    }

    LoopbackAudio loopback;
    bool feederStalled = false;
};

TEST_F(FacadeTest, EffectsPlayFromResourcePathsAndShareTheirBuffer) {
    Facade* facade = Facade::sharedEngine();
    // Two plays of one path must give two sources that share the one loaded buffer (checked at
    // attached indices 0 and 1).
    const unsigned first = facade->playEffect("sfx/coin.caf");
    const unsigned second = facade->playEffect("sfx/coin.caf");
    // Any id below kCDSoundRefused is a real source; kCDSoundRefused itself means the play was
    // refused.
    ASSERT_LT(first, kCDSoundRefused);
    ASSERT_LT(second, kCDSoundRefused);
    EXPECT_NE(first, second);
    EXPECT_EQ(engine()->attachedBufferIdAtIndex(0), engine()->attachedBufferIdAtIndex(1));
    // One second of the effects device; the first 4410 frames (0.1 s) must be loud.
    const auto mix = LoopbackAudio::render(effectsDevice(), 44100);
    EXPECT_GT(LoopbackAudio::rms(mix, -1, 0, 4410), 1000.0);
    // The effect fades out at its end, so its last frames may fall below the threshold.
    EXPECT_LE(LoopbackAudio::soundingFrames(mix), 19845u + 64u);
    EXPECT_GT(LoopbackAudio::soundingFrames(mix), 15000u);

    testing::internal::CaptureStdout();
    EXPECT_EQ(facade->playEffect("sfx/missing.caf"), kCDSoundRefused);
    // Asked for twice, the missing file is refused both times; only the log's naming of the path
    // is checked here.
    EXPECT_EQ(facade->playEffect("sfx/missing.caf"), kCDSoundRefused);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("sfx/missing.caf"), std::string::npos) << log;

    // Ids that name no source change nothing.
    facade->stopEffect(kCDSoundRefused);
    facade->pauseEffect(kCDNoSource);
    facade->resumeEffect(12345);
    // Those calls on non-source ids must raise no OpenAL error.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(FacadeTest, PauseResumeStopAndUnloadOfEffects) {
    Facade* facade = Facade::sharedEngine();
    // The second argument makes the effect loop, so it is still playing when it is paused and
    // resumed below. The returned id is an OpenAL source name, which is why its state is read with
    // alGetSourcei.
    const unsigned id = facade->playEffect("sfx/smash.caf", true);
    ALint state = 0;
    facade->pauseEffect(id);
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PAUSED);
    facade->resumeEffect(id);
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    facade->pauseAllEffects();
    facade->resumeAllEffects();
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    // Unloading the file stops the source that was playing it.
    facade->unloadEffect("sfx/smash.caf");
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
    EXPECT_LT(facade->playEffect("sfx/smash.caf"), kCDSoundRefused);  // loaded again
    facade->stopAllEffects();
}

TEST_F(FacadeTest, VolumesAreHeldToZeroToOne) {
    Facade* facade = Facade::sharedEngine();
    const struct {
        float in, out;
    } cases[] = {
        {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        facade->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(facade->getEffectsVolume(), c.out) << c.in;
        facade->setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(facade->getBackgroundMusicVolume(), c.out) << c.in;
    }
}

TEST_F(FacadeTest, TypeHashAndRebuildAfterEnd) {
    Facade* facade = Facade::sharedEngine();
    // The hash is taken of the Itanium-mangled name of TarraAudio::SimpleAudioEngine.
    EXPECT_EQ(facade->getClassTypeInfo(), ccHashTypeName("N10TarraAudio17SimpleAudioEngineE"));
    facade->preloadEffect("sfx/land.caf");
    CDSoundEngine* before = engine();
    Facade::end();
    // Ending the facade ends the inner engine too, but the manager stays built, at state 2.
    EXPECT_FALSE(tarra::SimpleAudioEngine::exists());
    EXPECT_EQ(CDAudioManager::sharedManagerState(), 2);
    Facade::end();  // nothing left: changes nothing
    // sharedEngine builds a new facade, and the effect loads again on the manager that was kept.
    EXPECT_LT(Facade::sharedEngine()->playEffect("sfx/land.caf"), kCDSoundRefused);
    EXPECT_TRUE(engine()->functioning());
    (void)before;
}

TEST_F(FacadeTest, MusicLoopsPastItsLengthAndStopsWhenNotLooping) {
    const std::string path = std::string(std::getenv("TARRA_RESOURCE_ROOT")) + "/sfx/coin.caf";
    tarra::SimpleAudioEngine* inner = tarra::SimpleAudioEngine::sharedEngine();
    inner->playBackgroundMusic(path);  // the one-argument inner form loops
    EXPECT_EQ(CDAudioManager::sharedManager()->backgroundMusic()->numberOfLoops(), -1);
    EXPECT_TRUE(inner->isBackgroundMusicPlaying());
    auto mix = renderMusic(3 * 19845);
    // This window starts 2000 frames into the third pass of the 19845-frame sound, so sound there
    // proves the loop went on.
    EXPECT_GT(LoopbackAudio::rms(mix, -1, 2 * 19845 + 2000, 2 * 19845 + 12000), 500.0);
    EXPECT_TRUE(inner->isBackgroundMusicPlaying());

    Facade* facade = Facade::sharedEngine();
    facade->playBackgroundMusic(path.c_str());  // the one-argument engine form plays once
    EXPECT_EQ(CDAudioManager::sharedManager()->backgroundMusic()->numberOfLoops(), 0);
    mix = renderMusic(2 * 19845);
    // Played once, the sound lasts about 19845 frames; the slack of two slices allows for where
    // the feeder's chunks fall.
    EXPECT_NEAR(double(LoopbackAudio::soundingFrames(mix)), 19845.0, 2205.0 * 2);
    // Not playing only after the frames that renderMusic ran have told the sound's end.
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
}

TEST_F(FacadeTest, MusicPausesResumesMutesAndFollowsItsOwnVolume) {
    Facade* facade = Facade::sharedEngine();
    facade->playBackgroundMusic("sounds/camp.mp3", true);
    const double loud = settledMusicLevel(8820);
    EXPECT_GT(loud, 100.0);
    // The music's level is checked against its own earlier level: within a factor of 0.5 of 1.
    facade->setEffectsVolume(0.0f);  // the effects' gain does not reach the music
    EXPECT_NEAR(settledMusicLevel(8820) / loud, 1.0, 0.5);
    facade->setBackgroundMusicVolume(0.0f);
    EXPECT_LT(settledMusicLevel(8820), 1.0);
    facade->setBackgroundMusicVolume(1.0f);

    facade->pauseBackgroundMusic();
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    EXPECT_LT(settledMusicLevel(6615), 1.0);
    facade->resumeBackgroundMusic();
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
    facade->stopBackgroundMusic();
    // Stopped music stays stopped: resumeBackgroundMusic does not restart it.
    facade->resumeBackgroundMusic();  // only paused music resumes
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());

    tarra::SimpleAudioEngine* inner = tarra::SimpleAudioEngine::sharedEngine();
    facade->playBackgroundMusic("sounds/camp.mp3", true);
    inner->setMute(true);
    EXPECT_LT(settledMusicLevel(6615), 1.0);
    // Set while muted, the new volume is stored and only heard after unmuting.
    facade->setBackgroundMusicVolume(0.5f);  // stored, heard after unmuting
    inner->setMute(false);
    EXPECT_GT(settledMusicLevel(6615), 10.0);
    // Disabling the engine stops the music and refuses every effect until it is enabled again.
    inner->setEnabled(false);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    EXPECT_EQ(facade->playEffect("sfx/click.caf"), kCDSoundRefused);
    inner->setEnabled(true);
}

TEST_F(FacadeTest, ReplayingTheLoadedFileRestartsItAndAnotherFileReplacesThePlayer) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    manager->playBackgroundMusic("sounds/camp.mp3", true);
    // One second rendered, so the player's time is well past 0.5 before the replay.
    renderMusic(44100);
    AVAudioPlayer* player = manager->backgroundMusic()->audioSourcePlayer();
    EXPECT_GT(player->currentTime(), 0.5);
    // The same file again keeps the same player and rewinds it rather than building a new one.
    manager->playBackgroundMusic("sounds/camp.mp3", true);
    EXPECT_EQ(manager->backgroundMusic()->audioSourcePlayer(), player);
    EXPECT_LT(player->currentTime(), 0.1);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    manager->playBackgroundMusic("sounds/adventures.mp3", true);
    ASSERT_NE(manager->backgroundMusic()->audioSourcePlayer(), nullptr);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    // Its length once its own thread has opened it.
    ASSERT_TRUE(tarra_test::waitUntilOpened(*manager->backgroundMusic()->audioSourcePlayer()));
    // adventures.mp3 is 3972440 frames, about 90.08 s at 44100.
    EXPECT_NEAR(manager->backgroundMusic()->audioSourcePlayer()->duration(), 3972440.0 / 44100, 0.1);
}

TEST_F(FacadeTest, ModesAndResignBehaviours) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    EXPECT_EQ(manager->audioSessionCategory(), "AVAudioSessionCategorySoloAmbient");
    EXPECT_TRUE(manager->willPlayBackgroundMusic());
    // In mode 0 the manager refuses background music; mode 7 lets it play again.
    manager->setMode(0);
    manager->playBackgroundMusic("sounds/camp.mp3", true);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    manager->setMode(7);
    EXPECT_TRUE(manager->willPlayBackgroundMusic());

    // With behaviour 1 the music stops on resign and plays again on becoming active; with
    // behaviour 2 it is still stopped after becoming active.
    manager->setResignBehavior(1, false);
    manager->playBackgroundMusic("sounds/camp.mp3", true);
    manager->applicationWillResignActive();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    manager->applicationDidBecomeActive();
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    manager->setResignBehavior(2, false);
    manager->applicationWillResignActive();
    manager->applicationDidBecomeActive();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    // Interruptions end at once: there is no session to wait for.
    manager->audioSessionInterrupted();
    // An interruption clears the current context; the resume makes the engine's own context
    // current again.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    manager->audioSessionResumed();
    EXPECT_EQ(alcGetCurrentContext(), manager->soundEngine()->openALContext());
}

TEST_F(FacadeTest, MusicKeepsPlayingWithNoFramesRunAndItsTimeNeverGoesBack) {
    Facade* facade = Facade::sharedEngine();
    facade->playBackgroundMusic("sounds/camp.mp3", false);
    AVAudioPlayer* player = CDAudioManager::sharedManager()->backgroundMusic()->audioSourcePlayer();
    ASSERT_TRUE(feederCaughtUp());
    // Three seconds rendered in slices with no frame run: the scheduler never ticks.
    std::vector<int16_t> mix;
    double last = player->currentTime();
    // 60 slices of 2205 frames is 132300 frames, three seconds. The time is checked before and
    // after each catch-up, so it may never step back across a refill.
    for (int slice = 0; slice < 60; ++slice) {
        const auto part = LoopbackAudio::render(musicDevice(), 2205);
        mix.insert(mix.end(), part.begin(), part.end());
        const double played = player->currentTime();
        EXPECT_GE(played, last) << "slice " << slice;
        ASSERT_TRUE(feederCaughtUp()) << "slice " << slice;
        last = player->currentTime();
        EXPECT_GE(last, played) << "slice " << slice;
    }
    for (int quarter = 0; quarter < 12; ++quarter) {
        // Twelve quarter-seconds of 11025 frames span the three seconds, and each must be heard.
        EXPECT_GT(LoopbackAudio::rms(mix, -1, quarter * 11025u, (quarter + 1) * 11025u), 500.0)
            << "quarter second " << quarter;
    }
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
    EXPECT_NEAR(last, 3.0, 0.1);
}

TEST_F(FacadeTest, AFailingSoundFileIsReportedOnceWithTheTrueReason) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string text = folder / "text.mp3";
    const std::string textEffect = folder / "text.caf";
    tarra_test::writeBytes(text, "these are not sound frames\n");
    tarra_test::writeBytes(textEffect, "these are not sound frames\n");
    const std::string missing = folder / "missing.mp3";
    Facade* facade = Facade::sharedEngine();

    testing::internal::CaptureStdout();
    // Eight rounds of the same failing effects: each file's reason must still appear only once in
    // the log.
    for (int play = 0; play < 8; ++play) {
        EXPECT_EQ(facade->playEffect("sfx/missing.caf"), kCDSoundRefused);
        EXPECT_EQ(facade->playEffect(textEffect.c_str()), kCDSoundRefused);
    }
    EXPECT_EQ(facade->playEffect("sfx/absent.caf"), kCDSoundRefused);
    // Text in an .mp3 is refused only when the player's thread reads it, hence the poll; a missing
    // file is refused at once.
    facade->playBackgroundMusic(text.c_str(), true);
    // Refused once the player's own thread has read it; a missing file at once.
    EXPECT_TRUE(tarra_test::pollUntil([facade] { return !facade->isBackgroundMusicPlaying(); }));
    facade->playBackgroundMusic(missing.c_str(), true);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    const std::string log = testing::internal::GetCapturedStdout();

    using tarra_test::occurrences;
    EXPECT_EQ(occurrences(log, "sfx/missing.caf"), 1u) << log;
    EXPECT_EQ(occurrences(log, "sfx/absent.caf"), 1u) << log;
    EXPECT_EQ(occurrences(log, textEffect + ": not a sound file that can be decoded"), 1u) << log;
    EXPECT_EQ(occurrences(log, text + ": not a sound file that can be decoded (MPEG: no frame found)"), 1u)
        << log;
    EXPECT_EQ(occurrences(log, missing + ": no such file"), 1u) << log;
    // A missing file is reported as "no such file", never as "does not exist".
    EXPECT_EQ(occurrences(log, "does not exist"), 0u) << log;
}

TEST(FacadeWithoutDevice, RunsSilentAndLogsOnce) {
    // An opener that gives no device; FacadeWithoutDevice has no fixture, so the test ends the
    // facade and manager itself and puts the default opener back.
    tarra::cdSetDeviceOpener([]() -> ALCdevice* { return nullptr; }, nullptr);
    testing::internal::CaptureStdout();
    Facade* facade = Facade::sharedEngine();
    EXPECT_EQ(facade->playEffect("sfx/coin.caf"), kCDSoundRefused);
    facade->playBackgroundMusic("sounds/camp.mp3", true);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    facade->pauseEffect(1);
    facade->stopAllEffects();
    facade->setEffectsVolume(0.5f);
    Facade::end();
    CDAudioManager::end();
    const std::string log = testing::internal::GetCapturedStdout();
    tarra::cdSetDeviceOpener(nullptr, nullptr);
    size_t lines = 0;
    for (size_t at = log.find("no sound device"); at != std::string::npos;
         at = log.find("no sound device", at + 1))
        ++lines;
    // Every call on the deviceless facade must log "no sound device" at most once.
    EXPECT_LE(lines, 1u) << log;
}

}  // namespace
