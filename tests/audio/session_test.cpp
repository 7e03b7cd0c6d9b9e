// The audio session stand-in: no shared session, a session object that accepts every request and
// changes nothing, a property query that succeeds and writes nothing; and the player delegate
// interface as the engine's long audio source answers it.
#include <gtest/gtest.h>

#include <vector>

#include "CDLongAudioSource.h"
#include "CDLongAudioSourceDelegate.h"
#include "linux/AVAudioPlayerDelegate.h"
#include "linux/AVAudioSession.h"

using namespace tarra;

namespace {

TEST(AudioSession, ThereIsNoSharedSessionAndRequestsSucceedWithoutEffect) {
    EXPECT_EQ(AVAudioSession::sharedInstance(), nullptr);

    AVAudioSession session;
    EXPECT_TRUE(session.setActive(true));
    EXPECT_TRUE(session.setActive(false, 1));
    EXPECT_TRUE(session.setCategory("AVAudioSessionCategoryPlayback"));
    EXPECT_TRUE(session.setPreferredHardwareSampleRate(48000.0));
    EXPECT_TRUE(session.setPreferredIOBufferDuration(0.005));

    EXPECT_EQ(session.category(), "");
    EXPECT_EQ(session.preferredHardwareSampleRate(), 0.0);
    EXPECT_EQ(session.preferredIOBufferDuration(), 0.0);
    EXPECT_FALSE(session.inputIsAvailable());
    EXPECT_EQ(session.currentHardwareSampleRate(), 0.0);
    EXPECT_EQ(session.currentHardwareInputNumberOfChannels(), 0);
    EXPECT_EQ(session.currentHardwareOutputNumberOfChannels(), 0);

    AVAudioSessionDelegate delegate;
    session.setDelegate(&delegate);
    EXPECT_EQ(session.delegate(), &delegate);

    uint32_t size = 77;
    uint32_t value = 0xABCD;
    EXPECT_EQ(querySessionProperty(0x61636174, &size, &value), 0);
    EXPECT_EQ(size, 77u);
    EXPECT_EQ(value, 0xABCDu);
}

// Takes note of the sources that say their sound ended.
struct FinishWatcher : CDLongAudioSourceDelegate {
    std::vector<CDLongAudioSource*> finished;
    void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) override { finished.push_back(source); }
};

TEST(AudioSession, ALongSourceToldThroughThePlayerInterfacePassesOnOnlyTheEndOfItsSound) {
    auto* source = new CDLongAudioSource();
    FinishWatcher watcher;
    source->setDelegate(&watcher);
    AVAudioPlayerDelegate& player = *source;
    player.audioPlayerBeginInterruption(nullptr);
    player.audioPlayerDecodeErrorDidOccur(nullptr, "bad frame");
    player.audioPlayerEndInterruption(nullptr, 1);
    player.audioPlayerEndInterruption(nullptr);
    EXPECT_TRUE(watcher.finished.empty());
    player.audioPlayerDidFinishPlaying(nullptr, true);
    EXPECT_EQ(watcher.finished, std::vector<CDLongAudioSource*>{source});
    source->release();
}

}  // namespace
