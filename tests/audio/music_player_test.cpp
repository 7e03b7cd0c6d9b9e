#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackAudio.h"
#include "Polling.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"
#include "linux/AVAudioPlayerDelegate.h"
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

// A mono 16-bit WAV file holding the samples, 44100 Hz unless its header says otherwise.
std::string wavFile(const std::vector<int16_t>& pcm, uint32_t rate = 44100) {
    std::string out;
    const auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    out += "RIFF";
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    for (int16_t sample : pcm) put(static_cast<uint16_t>(sample), 2);
    return out;
}

// Two frames, which tell of ended sounds: a timer's first frame only starts its clock.
void runFrames() {
    CCDirector::sharedDirector()->getScheduler()->update(0.05f);
    CCDirector::sharedDirector()->getScheduler()->update(0.05f);
}

class MusicPlayerTest : public testing::Test {
protected:
    // 19845 frames of mono sound.
    static std::string shortSound() {
        return std::string(std::getenv("TARRA_RESOURCE_ROOT")) + "/sfx/coin.caf";
    }

    // Renders the music device in slices, each time waiting (within a generous deadline) until the
    // feeder has queued again what was played.
    static void renderMusic(int frames) {
        for (int done = 0; done < frames; done += 2205) {
            CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
            ASSERT_NE(streamer, nullptr);
            LoopbackAudio::render(streamer->device(), 2205);
            ASSERT_TRUE(tarra_test::pollUntil([streamer] { return streamer->isFed(); }))
                << "the feeder never caught up";
        }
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

// The main thread works the player while the feeder streams it on a device that plays in real
// time and ends it; run under the race detector this shows the player's state shared safely.
TEST(MusicPlayer, MainThreadCallsWhileTheFeederPlaysSoundsToTheirEnd) {
    const std::string wav = wavFile(tarra_test::sineTone(441 * 3));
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
        const bool ended = tarra_test::pollUntil([&] { return !player.isPlaying(); },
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

// A header that claims an absurd sample rate is refused before a decode buffer is sized from it.
TEST(MusicPlayer, AnAbsurdSampleRateIsRefused) {
    for (uint32_t rate : {768001u, 100000000u, 2147483647u}) {
        const std::string wav = wavFile(tarra_test::sineTone(441), rate);
        testing::internal::CaptureStdout();
        AVAudioPlayer player;
        player.initWithData(wav.data(), wav.size());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(player.duration(), 0.0) << rate;
        EXPECT_FALSE(player.play()) << rate;
        EXPECT_NE(log.find("cannot open music (memory): 1 channels at " + std::to_string(rate) + " Hz"),
                  std::string::npos)
            << log;
    }
}

}  // namespace
