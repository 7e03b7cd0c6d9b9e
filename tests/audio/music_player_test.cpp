#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <thread>

#include "LoopbackAudio.h"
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
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!streamer->isFed()) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the feeder never caught up";
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    // Two frames: a timer's first frame only starts its clock.
    static void runFrames() {
        CCDirector::sharedDirector()->getScheduler()->update(0.05f);
        CCDirector::sharedDirector()->getScheduler()->update(0.05f);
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

}  // namespace
