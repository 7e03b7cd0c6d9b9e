#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestFiles.h"
#include "GLTest.h"
#include "LoopbackAudio.h"
#include "Polling.h"
#include "base/CCPoolManager.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"
#include "linux/AVAudioPlayerDelegate.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDMusicStreamer.h"

using namespace tarra;
using tarra_test::LoopbackAudio;

namespace {

struct FinishRecorder : AVAudioPlayerDelegate {
    void audioPlayerDidFinishPlaying(AVAudioPlayer* player, bool flag) override {
        (void)flag;
        ++calls;
        if (onFinish) onFinish(player);
    }
    int calls = 0;
    std::function<void(AVAudioPlayer*)> onFinish;
};

// Two frames, which tell of ended sounds: a timer's first frame only starts its clock.
void runFrames() {
    CCDirector::sharedDirector()->getScheduler()->update(0.05f);
    CCDirector::sharedDirector()->getScheduler()->update(0.05f);
}

// Renders the music device in slices, each time waiting (within a generous deadline) until the
// feeder has queued again what was played.
void renderMusic(int frames) {
    for (int done = 0; done < frames; done += 2205) {
        CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
        ASSERT_NE(streamer, nullptr);
        LoopbackAudio::render(streamer->device(), 2205);
        ASSERT_TRUE(tarra_test::pollUntil([streamer] { return streamer->isFed(); }))
            << "the feeder never caught up";
    }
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
    ASSERT_GT(fromFile.duration(), 80.0);
    EXPECT_EQ(fromMemory.duration(), fromFile.duration());

    // Each plays alone, and the device renders on until the stopped sound has faded out, so that
    // the mix is one player's sound.
    const auto play = [streamer](AVAudioPlayer& player, double from) {
        player.setNumberOfLoops(-1);
        player.setCurrentTime(from);
        EXPECT_TRUE(player.play());
        std::vector<int16_t> mix;
        for (int slice = 0; slice < 20; ++slice) {
            const auto part = LoopbackAudio::render(streamer->device(), 2205);
            mix.insert(mix.end(), part.begin(), part.end());
            EXPECT_TRUE(tarra_test::pollUntil([streamer] { return streamer->isFed(); }));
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
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(player.duration(), 0.0) << rate;
        EXPECT_FALSE(player.play()) << rate;
        EXPECT_NE(log.find("cannot open music (memory): 1 channel at " + std::to_string(rate) + " Hz"),
                  std::string::npos)
            << log;
    }
}

// Holds every read of a music file made off the test's own thread (the feeder's) until released.
// Its state is static: a feeder woken by the release may still be leaving the hook when the hold
// itself has gone.
class FeederReadHold {
public:
    FeederReadHold() {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_testThread = std::this_thread::get_id();
            s_active = true;
            s_held = false;
        }
        tarra::cdSetMusicReadHookForTesting(&hold);
    }
    ~FeederReadHold() {
        release();
        tarra::cdSetMusicReadHookForTesting(nullptr);
    }
    bool waitUntilHeld() {
        return tarra_test::pollUntil([] {
            std::lock_guard<std::mutex> lock(s_mutex);
            return s_held;
        });
    }
    void release() {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_active = false;
        s_changed.notify_all();
    }

private:
    static void hold() {
        std::unique_lock<std::mutex> lock(s_mutex);
        if (!s_active || std::this_thread::get_id() == s_testThread) return;
        s_held = true;
        s_changed.wait(lock, [] { return !s_active; });
    }

    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline std::thread::id s_testThread;
    static inline bool s_active = false;
    static inline bool s_held = false;
};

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
        FeederReadHold hold;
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
    ASSERT_TRUE(tarra_test::pollUntil([streamer] { return streamer->isFed(); }));
    {
        FeederReadHold hold;
        LoopbackAudio::render(streamer->device(), 44100 + 2205);
        // The feeder takes back the played buffers and stalls decoding the next chunk.
        ASSERT_TRUE(hold.waitUntilHeld()) << "the feeder never decoded";
        EXPECT_TRUE(player.isPlaying());
        EXPECT_NEAR(player.currentTime(), 1.0, 0.01);
    }
    // Released, the feeder queues the rest before the device plays on, and the sound ends.
    ASSERT_TRUE(tarra_test::pollUntil([streamer] { return streamer->isFed(); }));
    renderMusic(44100 + 2 * 2205);
    EXPECT_TRUE(tarra_test::pollUntil([&] { return !player.isPlaying(); }));
}

// The feeder sleeps until the first queued buffer of a playing sound has played, not on a fixed
// short beat; with nothing playing, until a player wakes it.
TEST_F(MusicPlayerTest, TheFeederSleepsUntilABufferHasPlayed) {
    using std::chrono::milliseconds;
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(44100));
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    player.setNumberOfLoops(-1);
    ASSERT_TRUE(player.play());
    CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
    ASSERT_TRUE(tarra_test::pollUntil([streamer] { return streamer->isFed(); }));
    // A quarter of a second per buffer, and a little to spare.
    const struct {
        int rendered;
        milliseconds least, most;
    } cases[] = {{0, milliseconds(250), milliseconds(262)},
                 {2205, milliseconds(200), milliseconds(212)},
                 {8820, milliseconds(250), milliseconds(262)}};
    for (const auto& c : cases) {
        if (c.rendered) renderMusic(c.rendered);
        const milliseconds sleep = streamer->feederSleep();
        EXPECT_GE(sleep, c.least) << "after " << c.rendered << " frames";
        EXPECT_LE(sleep, c.most) << "after " << c.rendered << " frames";
    }
    player.pause();
    EXPECT_EQ(streamer->feederSleep(), CDMusicStreamer::kSleepUntilWoken);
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

TEST_F(MusicDirectorTest, AnEndIsToldThroughTheDirectorThatReplacedTheFirst) {
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(441 * 3));
    AVAudioPlayer player;
    player.initWithData(wav.data(), wav.size());
    FinishRecorder delegate;
    player.setDelegate(&delegate);
    CCDirector* first = CCDirector::sharedDirector();
    first->end();
    first->mainLoop();  // the purge

    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(player.play());
        renderMusic(441 * 3 + 2205);
        ASSERT_FALSE(player.isPlaying());
        runFrames();
        EXPECT_EQ(delegate.calls, round);
    }
}

}  // namespace
