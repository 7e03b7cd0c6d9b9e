#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestFiles.h"
#include "GLTest.h"
#include "LoopbackAudio.h"
#include "MusicPlaying.h"
#include "MusicReadHold.h"
#include "Polling.h"
#include "SourceQueryHook.h"
#include "base/CCPoolManager.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"
#include "linux/AVAudioPlayerDelegate.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDMusicStreamer.h"

using namespace tarra;
using tarra_test::FinishRecorder;
using tarra_test::LoopbackAudio;
using tarra_test::MusicReadHold;
using tarra_test::renderMusic;
using tarra_test::runFrames;

namespace {

// A 440 Hz tone, two seconds unless asked otherwise, that grows louder every quarter of a second,
// the length of a queued buffer: how loud the mix is tells which quarter the device played.
std::vector<int16_t> staircase(int frames = 2 * 44100) {
    std::vector<int16_t> pcm = tarra_test::sineTone(frames);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(pcm[i] / 16 * (1 + int(i / 11025)));
    return pcm;
}

// How loud the middle half of a slice of the mix is: the mix may lag the source by a few frames.
double middleRms(const std::vector<int16_t>& mix) {
    const size_t frames = mix.size() / 2;
    return LoopbackAudio::rms(mix, -1, frames / 4, frames * 3 / 4);
}

// The quarter of the staircase that a slice of the mix played, given how loud its first quarter
// is in the mix.
int quarterOf(const std::vector<int16_t>& mix, double firstQuarterRms) {
    return int(std::lround(middleRms(mix) / firstQuarterRms)) - 1;
}

class MusicPlayerTest : public testing::Test {
protected:
    // 19845 frames of mono sound.
    static std::string shortSound() {
        return std::string(std::getenv("TARRA_RESOURCE_ROOT")) + "/sfx/coin.caf";
    }

    LoopbackAudio loopback;
};

// A delegate told of an ended sound may replace another player that ended in the same frame; the
// new player, even where the old one stood in memory, is not told of an end it never had.
TEST_F(MusicPlayerTest, OnlyPlayersThatEndedAreToldEvenWhenADelegateReplacesOne) {
    AVAudioPlayer first;
    first.initWithContentsOfURL(shortSound());
    alignas(AVAudioPlayer) unsigned char storage[sizeof(AVAudioPlayer)];
    AVAudioPlayer* second = new (storage) AVAudioPlayer();
    second->initWithContentsOfURL(shortSound());

    FinishRecorder firstDelegate;
    FinishRecorder secondDelegate;
    FinishRecorder replacementDelegate;
    first.setDelegate(&firstDelegate);
    second->setDelegate(&secondDelegate);
    // As an allocator reusing the freed block would: the replacement takes the second one's place.
    AVAudioPlayer* replacement = nullptr;
    firstDelegate.onFinish = [&](AVAudioPlayer*) {
        second->~AVAudioPlayer();
        second = nullptr;
        replacement = new (storage) AVAudioPlayer();
        replacement->initWithContentsOfURL(shortSound());
        replacement->setDelegate(&replacementDelegate);
        replacement->play();
    };

    ASSERT_TRUE(first.play());
    ASSERT_TRUE(second->play());
    renderMusic(2 * 19845);
    ASSERT_FALSE(first.isPlaying());
    ASSERT_FALSE(second->isPlaying());
    runFrames();

    EXPECT_EQ(firstDelegate.calls, 1);
    EXPECT_EQ(secondDelegate.calls, 0);  // gone before its turn came
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacementDelegate.calls, 0);
    EXPECT_TRUE(replacement->isPlaying());

    // The replacement's own end is told, once.
    renderMusic(2 * 19845);
    runFrames();
    EXPECT_EQ(replacementDelegate.calls, 1);
    EXPECT_EQ(firstDelegate.calls, 1);
    replacement->~AVAudioPlayer();
}

// Music in memory plays as its file does, where it starts and where a looping sound starts over.
TEST_F(MusicPlayerTest, AnMp3InMemoryPlaysAsItsFileDoes) {
    const std::string path = std::string(std::getenv("TARRA_RESOURCE_ROOT")) + "/sounds/camp.mp3";
    std::ifstream in(path, std::ios::binary);
    const std::string mp3((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AVAudioPlayer fromFile;
    fromFile.initWithContentsOfURL(path);
    AVAudioPlayer fromMemory;
    fromMemory.initWithData(mp3.data(), mp3.size());
    CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
    ASSERT_NE(streamer, nullptr);
    // Each is opened, and its length measured, on a thread of its own: both tell the same length
    // once both are open and neither or both are measured.
    EXPECT_TRUE(tarra_test::pollUntil([&] {
        return fromFile.duration() > 80.0 && fromMemory.duration() == fromFile.duration();
    })) << fromFile.duration()
        << " against " << fromMemory.duration();

    // Each plays alone, and the device renders on until the stopped sound has faded out, so that
    // the mix is one player's sound.
    const auto play = [streamer](AVAudioPlayer& player, double from) {
        player.setNumberOfLoops(-1);
        player.setCurrentTime(from);
        EXPECT_TRUE(player.play());
        EXPECT_TRUE(tarra_test::waitUntilMusicFed(streamer));
        std::vector<int16_t> mix;
        for (int slice = 0; slice < 20; ++slice) {
            const auto part = LoopbackAudio::render(streamer->device(), 2205);
            mix.insert(mix.end(), part.begin(), part.end());
            EXPECT_TRUE(tarra_test::waitUntilMusicFed(streamer));
        }
        player.stop();
        LoopbackAudio::render(streamer->device(), 2205);
        return mix;
    };
    for (double from : {0.0, fromFile.duration() - 0.5}) {
        const std::vector<int16_t> expected = play(fromFile, from);
        EXPECT_GT(LoopbackAudio::rms(expected), 500.0) << from;
        const std::vector<int16_t> mix = play(fromMemory, from);
        ASSERT_EQ(mix.size(), expected.size());
        size_t differ = 0;
        // The device dithers its output by a sample step or so.
        for (size_t i = 0; i < mix.size(); ++i) differ += std::abs(mix[i] - expected[i]) > 2;
        EXPECT_EQ(differ, 0u) << "from " << from;
    }
}

// The main thread works the player while the feeder streams it on a device that plays in real
// time and ends it; run under the race detector this shows the player's state shared safely.
TEST(MusicPlayer, MainThreadCallsWhileTheFeederPlaysSoundsToTheirEnd) {
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(441 * 3));
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
    FinishRecorder delegate;
    player.setDelegate(&delegate);
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(player.play()) << "round " << round;
        if (round % 2) {
            player.pause();
            EXPECT_FALSE(player.isPlaying());
            EXPECT_TRUE(player.play());
        }
        player.setVolume(round % 3 ? 1.0f : 0.5f);
        player.setNumberOfLoops(round % 4 ? 0 : 1);
        const bool ended =
            tarra_test::pollUntil([&] { return !player.isPlaying(); },
                                  [&] {
                                      const double at = player.currentTime();
                                      EXPECT_GE(at, 0.0);
                                      EXPECT_LE(at, player.duration());
                                      std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                  });
        ASSERT_TRUE(ended) << "round " << round << " never ended";
        EXPECT_EQ(player.currentTime(), 0.0);
        runFrames();
        EXPECT_EQ(delegate.calls, round + 1);
    }
}

// A player holds one sound for its life: a second init, from a file or from memory, is refused
// with a line and leaves the first sound playing as it was.
TEST_F(MusicPlayerTest, ASecondSoundIsRefusedAndTheFirstPlaysOn) {
    const std::string first = tarra_test::wavFile(tarra_test::sineTone(441 * 3));
    const std::string second = tarra_test::wavFile(tarra_test::sineTone(441 * 40));
    AVAudioPlayer player;
    player.initWithData(first.data(), first.size());
    if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
    ASSERT_TRUE(tarra_test::waitUntilOpened(player));
    const double duration = player.duration();
    ASSERT_GT(duration, 0.0);
    ASSERT_TRUE(player.play());
    testing::internal::CaptureStdout();
    player.initWithData(second.data(), second.size());
    player.initWithContentsOfURL(shortSound());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("cannot open music from memory: the player already holds a sound"), std::string::npos)
        << log;
    EXPECT_NE(log.find("cannot open music " + shortSound() + ": the player already holds a sound"),
              std::string::npos)
        << log;
    EXPECT_EQ(player.duration(), duration);
    EXPECT_TRUE(player.isPlaying());
    // The first sound, 0.03 s long, is the one that plays to its end.
    renderMusic(2205 * 4);
    EXPECT_TRUE(tarra_test::pollUntil([&] { return !player.isPlaying(); }));
}

// A header that claims an absurd sample rate is refused before a decode buffer is sized from it.
TEST(MusicPlayer, AnAbsurdSampleRateIsRefused) {
    for (uint32_t rate : {768001u, 100000000u, 2147483647u}) {
        const std::string wav = tarra_test::wavFile(tarra_test::sineTone(441), rate);
        testing::internal::CaptureStdout();
        AVAudioPlayer player;
        player.initWithData(wav.data(), wav.size());
        EXPECT_TRUE(tarra_test::waitUntilOpened(player));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(player.duration(), 0.0) << rate;
        EXPECT_FALSE(player.play()) << rate;
        EXPECT_NE(log.find("cannot open music (memory): 1 channel at " + std::to_string(rate) + " Hz"),
                  std::string::npos)
            << log;
    }
}

// The feeder decodes without the lock the main thread takes: while one of its decodes stands
// still, frames run and the player answers, pauses and resumes.
TEST_F(MusicPlayerTest, AStalledDecodeHoldsUpNeitherFramesNorPlayerCalls) {
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(44100));
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    FinishRecorder delegate;
    player.setDelegate(&delegate);
    std::atomic<bool> done{false};
    {
        MusicReadHold hold;
        ASSERT_TRUE(player.play());
        ASSERT_TRUE(hold.waitUntilHeld()) << "the feeder never decoded";
        // On a thread of its own, so that a lock kept by the stalled feeder fails the test
        // instead of hanging it.
        std::thread frames([&] {
            runFrames();
            EXPECT_TRUE(player.isPlaying());
            EXPECT_GE(player.currentTime(), 0.0);
            player.pause();
            EXPECT_FALSE(player.isPlaying());
            EXPECT_TRUE(player.play());
            player.setVolume(0.5f);
            runFrames();
            done = true;
        });
        const bool ranMeanwhile = tarra_test::pollUntil([&] { return done.load(); });
        hold.release();
        frames.join();
        EXPECT_TRUE(ranMeanwhile) << "the main thread waited for the feeder's decode";
    }
    // Released, the feeder carries on and the sound plays to its end, told once.
    renderMusic(44100 + 2 * 2205);
    EXPECT_FALSE(player.isPlaying());
    runFrames();
    EXPECT_EQ(delegate.calls, 1);
}

// A sound that played its queue dry while the feeder decodes the next chunk keeps its position:
// it is at the end of what it played, not back at its start.
TEST_F(MusicPlayerTest, APlayerThatRanDryKeepsItsPositionUntilTheFeederCatchesUp) {
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(44100 * 2));
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
    ASSERT_TRUE(player.play());
    CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
    // The first second is queued.
    ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
    {
        MusicReadHold hold;
        LoopbackAudio::render(streamer->device(), 44100 + 2205);
        // The feeder takes back the played buffers and stalls decoding the next chunk.
        ASSERT_TRUE(hold.waitUntilHeld()) << "the feeder never decoded";
        EXPECT_TRUE(player.isPlaying());
        EXPECT_NEAR(player.currentTime(), 1.0, 0.01);
    }
    // Released, the feeder queues the rest before the device plays on, and the sound ends.
    ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
    renderMusic(44100 + 2 * 2205);
    EXPECT_TRUE(tarra_test::pollUntil([&] { return !player.isPlaying(); }));
}

// A source that played its whole queue while the feeder decoded the next chunk, with the played
// buffers still queued, goes on from the new chunk: it neither plays the last second again nor
// puts its position back.
TEST_F(MusicPlayerTest, ASourceThatRanDryDuringADecodeDoesNotPlayAgainWhatItPlayed) {
    const std::string wav = tarra_test::wavFile(staircase());
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
    CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
    const double firstQuarter = middleRms(LoopbackAudio::render(streamer->device(), 2205));
    {
        MusicReadHold hold;
        // The first buffer has played: the feeder takes it back and stalls on the next chunk while
        // the other three are still queued.
        LoopbackAudio::render(streamer->device(), 11025 - 2205 + 441);
        ASSERT_TRUE(hold.waitUntilHeld()) << "the feeder never decoded";
        LoopbackAudio::render(streamer->device(), 3 * 11025 + 2205);
        EXPECT_NEAR(player.currentTime(), 1.0, 0.001);
    }
    ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
    EXPECT_NEAR(player.currentTime(), 1.0, 0.001);
    // The last quarter is left out: at its end the sound ends and its position goes back to 0.
    for (int quarter = 4; quarter < 7; ++quarter) {
        const auto mix = LoopbackAudio::render(streamer->device(), 11025);
        EXPECT_EQ(quarterOf(mix, firstQuarter), quarter);
        EXPECT_NEAR(player.currentTime(), 0.25 * (quarter + 1), 0.001);
        ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
    }
}

// The feeder looks at a source playing its last buffer, and the source plays it out before the
// feeder looks again: what was played is not started again, and the sound ends, told once.
TEST_F(MusicPlayerTest, ASourceThatRunsDryBetweenTheFeedersLooksIsNotStartedAgain) {
    const std::string wav = tarra_test::wavFile(staircase(44100));
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
    CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
    FinishRecorder delegate;
    player.setDelegate(&delegate);
    ASSERT_TRUE(player.play());
    // The whole second is queued in four buffers.
    ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
    const double firstQuarter = middleRms(LoopbackAudio::render(streamer->device(), 2205));
    LoopbackAudio::render(streamer->device(), 3 * 11025 - 2205 + 441);
    EXPECT_NEAR(player.currentTime(), 0.76, 0.001);

    const std::thread::id testThread = std::this_thread::get_id();
    std::vector<int16_t> playedOut;
    {
        tarra_test::SourceQueryHook hook([&](ALenum param) {
            if (std::this_thread::get_id() == testThread || param != AL_BUFFERS_PROCESSED) return false;
            playedOut = LoopbackAudio::render(streamer->device(), 11025);
            return true;
        });
        CDMusicStreamer::Lock(streamer).wakeFeeder();
        ASSERT_TRUE(tarra_test::pollUntil([&] { return hook.done(); })) << "the feeder never looked";
        ASSERT_TRUE(tarra_test::pollUntil([streamer] { return streamer->feederIsWaiting(); }));
    }
    EXPECT_EQ(quarterOf(playedOut, firstQuarter), 3);
    const auto after = LoopbackAudio::render(streamer->device(), 11025);
    EXPECT_LT(LoopbackAudio::rms(after), firstQuarter / 4) << "the last quarter was played again";
    EXPECT_FALSE(player.isPlaying());
    runFrames();
    EXPECT_EQ(delegate.calls, 1);
}

// The position is read as the source plays its queue out: it is where the queue ends, not back
// where it starts.
TEST_F(MusicPlayerTest, ThePositionOfASourceRunningDryAsItIsReadDoesNotGoBack) {
    const std::string wav = tarra_test::wavFile(staircase());
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
    CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
    MusicReadHold hold;
    // The feeder takes back the first buffer and stalls on the next chunk.
    LoopbackAudio::render(streamer->device(), 11025 + 441);
    ASSERT_TRUE(hold.waitUntilHeld()) << "the feeder never decoded";
    EXPECT_NEAR(player.currentTime(), 0.26, 0.001);

    const std::thread::id testThread = std::this_thread::get_id();
    tarra_test::SourceQueryHook hook([&](ALenum param) {
        if (std::this_thread::get_id() != testThread) return false;
        if (param != AL_SOURCE_STATE && param != AL_SAMPLE_OFFSET) return false;
        LoopbackAudio::render(streamer->device(), 3 * 11025);
        return true;
    });
    EXPECT_NEAR(player.currentTime(), 1.0, 0.001);
    EXPECT_TRUE(hook.done());
}

// A sound paused after its queue ran dry resumes where it stood, whether the feeder's next chunk
// comes before or after the resume.
TEST_F(MusicPlayerTest, ASoundPausedAfterItRanDryResumesWhereItStood) {
    const std::string wav = tarra_test::wavFile(staircase());
    for (bool chunkBeforeResume : {false, true}) {
        SCOPED_TRACE(chunkBeforeResume ? "chunk before the resume" : "chunk after the resume");
        AVAudioPlayer player;
        player.initWithData(wav.data(), wav.size());
        if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
        CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
        // The feeder queues the first chunk and stalls on the second.
        MusicReadHold hold(1);
        ASSERT_TRUE(player.play());
        ASSERT_TRUE(hold.waitUntilHeld()) << "the feeder never decoded";
        const double firstQuarter = middleRms(LoopbackAudio::render(streamer->device(), 11025));
        LoopbackAudio::render(streamer->device(), 2205);
        player.pause();
        EXPECT_NEAR(player.currentTime(), 0.25, 0.001);
        if (chunkBeforeResume) {
            hold.release();
            // The chunk is queued on the paused sound, and the feeder sleeps.
            ASSERT_TRUE(tarra_test::pollUntil([streamer] { return streamer->feederIsWaiting(); }));
            EXPECT_NEAR(player.currentTime(), 0.25, 0.001);
            EXPECT_TRUE(player.play());
        } else {
            EXPECT_TRUE(player.play());
            EXPECT_NEAR(player.currentTime(), 0.25, 0.001);
            hold.release();
        }
        ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
        EXPECT_NEAR(player.currentTime(), 0.25, 0.001);
        const auto mix = LoopbackAudio::render(streamer->device(), 11025);
        EXPECT_EQ(quarterOf(mix, firstQuarter), 1);
        EXPECT_NEAR(player.currentTime(), 0.5, 0.001);
    }
}

// A sound sought to its end has nothing left from there. Playing, it ends as at its end, its
// delegate told once; paused, it stops untold. Either way the next play starts over.
TEST_F(MusicPlayerTest, ASoundSoughtToItsEndEndsAsItWasPlayingOrNot) {
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(44100));
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        AVAudioPlayer player;
        player.initWithData(wav.data(), wav.size());
        if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
        FinishRecorder delegate;
        player.setDelegate(&delegate);
        ASSERT_TRUE(player.play());
        renderMusic(2205);
        if (paused) player.pause();
        player.setCurrentTime(player.duration());
        // Playing, the feeder ends it at once or a moment later: only the paused case is settled.
        if (paused) {
            EXPECT_FALSE(player.isPlaying());
        }
        EXPECT_TRUE(
            tarra_test::pollUntil([&] { return !player.isPlaying() && player.currentTime() == 0.0; }));
        runFrames();
        EXPECT_EQ(delegate.calls, paused ? 0 : 1);
        ASSERT_TRUE(player.play());
        renderMusic(2205);
        EXPECT_NEAR(player.currentTime(), 0.05, 0.001);
    }
}

// When OpenAL refuses a chunk (here its buffer was deleted under the player), the player says so
// once and stops, and its delegate is told as for an end: the feeder does not skip through the
// sound asking again and again.
TEST_F(MusicPlayerTest, AChunkOpenALRefusesStopsThePlayerWithOneLine) {
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(44100));
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
    CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
    FinishRecorder delegate;
    player.setDelegate(&delegate);
    player.setNumberOfLoops(-1);
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
    testing::internal::CaptureStdout();
    {
        MusicReadHold hold;
        // The feeder takes back the first buffer and stalls decoding the chunk to put in it.
        LoopbackAudio::render(streamer->device(), 11025 + 441);
        ASSERT_TRUE(hold.waitUntilHeld()) << "the feeder never decoded";
        // Of the music device's buffers only the free one can go; the three queued are in use.
        CDMusicStreamer::Lock lock(streamer);
        int deleted = 0;
        for (ALuint name = 1; name < 256; ++name) {
            if (!alIsBuffer(name)) continue;
            alDeleteBuffers(1, &name);
            deleted += alGetError() == AL_NO_ERROR;
        }
        EXPECT_EQ(deleted, 1);
    }
    const bool stopped = tarra_test::pollUntil([&] { return !player.isPlaying(); });
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(stopped) << "the player plays on without the chunk";
    EXPECT_EQ(tarra_test::occurrences(log, "music: alBufferData failed"), 1u) << log;
    EXPECT_EQ(player.currentTime(), 0.0);
    EXPECT_TRUE(tarra_test::pollUntil([streamer] { return streamer->feederIsWaiting(); }));
    runFrames();
    EXPECT_EQ(delegate.calls, 1);
}

// The feeder sleeps until the first queued buffer of a playing sound has played, not on a beat of
// its own, and while nothing plays until a player wakes it. Its clock moves with the sound the
// device renders, ten milliseconds at a time: it wakes once per quarter-second buffer, each time
// just after a buffer has played (also after a pause that ended mid-buffer), at most once while
// paused, and the sound never runs dry.
TEST_F(MusicPlayerTest, TheFeederSleepsUntilABufferHasPlayed) {
    constexpr int kSlice = 441;
    constexpr int kBuffer = 11025;
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(44100));
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    if (!CDMusicStreamer::existingStreamer()) GTEST_SKIP() << "no sound device";
    CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
    streamer->useFeederClockForTesting();
    // The feeder's sleeps alone: it is woken once the file is open.
    ASSERT_TRUE(tarra_test::waitUntilOpened(player));
    player.setNumberOfLoops(-1);
    ASSERT_TRUE(player.play());
    const auto settled = [streamer] {
        return tarra_test::pollUntil([streamer] { return streamer->feederIsWaiting(); });
    };
    ASSERT_TRUE(settled());

    unsigned long wakeups = streamer->feederWakeups();
    int played = 0;  // frames of the sound played
    std::vector<int> wokenAt;
    // Renders `slices` slices and moves the feeder's clock with them; records where in the
    // sound the feeder woke.
    const auto run = [&](int slices, bool playing) {
        for (int i = 0; i < slices; ++i) {
            const auto mix = LoopbackAudio::render(streamer->device(), kSlice);
            if (playing) {
                played += kSlice;
                ASSERT_GT(LoopbackAudio::rms(mix), 1000.0) << "ran dry at frame " << played;
            }
            streamer->advanceFeederClockForTesting(std::chrono::milliseconds(10));
            ASSERT_TRUE(settled()) << "the feeder never went back to sleep";
            for (; wakeups < streamer->feederWakeups(); ++wakeups) wokenAt.push_back(played);
        }
    };
    const auto expectEachJustAfterABuffer = [&] {
        for (int at : wokenAt) {
            EXPECT_GT(at % kBuffer, 0) << "woken at frame " << at;
            EXPECT_LE(at % kBuffer, 2 * kSlice) << "woken at frame " << at;
        }
    };

    // Two seconds and a little: eight buffers played, the eighth at 2.0 s.
    run(213, true);
    EXPECT_EQ(wokenAt.size(), 8u);
    expectEachJustAfterABuffer();

    wokenAt.clear();
    player.pause();
    run(300, false);
    EXPECT_LE(wokenAt.size(), 1u) << "woken while paused";

    // The resume wakes the feeder once; after that it keeps to the sound's buffers, not to its
    // clock, which moved 3 s since.
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(settled());
    wakeups = streamer->feederWakeups();
    wokenAt.clear();
    run(200, true);
    EXPECT_EQ(wokenAt.size(), 8u);
    expectEachJustAfterABuffer();
}

// The end of a sound is told through the director of the time: the director the music began
// under may have ended and been replaced since.
class MusicDirectorTest : public tarra_test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        CCPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }

    LoopbackAudio loopback;
};

// A sound started under the first director and playing on across its end and purge has its end
// told through the director made after it, as has a sound started after the purge; and each
// play after that, told once each.
TEST_F(MusicDirectorTest, AnEndIsToldThroughTheDirectorThatReplacedTheFirst) {
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(441 * 30));
    for (bool playingAcross : {true, false}) {
        SCOPED_TRACE(playingAcross ? "playing across the purge" : "started after the purge");
        AVAudioPlayer player;
        player.initWithData(wav.data(), wav.size());
        FinishRecorder delegate;
        player.setDelegate(&delegate);
        if (playingAcross) {
            ASSERT_TRUE(player.play());
        }
        CCDirector* first = CCDirector::sharedDirector();
        first->end();
        first->mainLoop();  // the purge
        CCDirector::sharedDirector();

        for (int round = 1; round <= 2; ++round) {
            if (round > 1 || !playingAcross) {
                ASSERT_TRUE(player.play());
            }
            renderMusic(441 * 30 + 2205);
            ASSERT_FALSE(player.isPlaying());
            runFrames();
            EXPECT_EQ(delegate.calls, round);
        }
    }
}

}  // namespace
