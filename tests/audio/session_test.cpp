// The audio session stand-in: no shared session, a session object that accepts every request and
// changes nothing, a property query that succeeds and writes nothing, and delegate interfaces whose
// every operation can be overridden and by default does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Records the calls that reach it, overriding every operation the interfaces list.
struct Recorder : AVAudioSessionDelegate, AVAudioPlayerDelegate {
    std::vector<std::string> calls;
    void beginInterruption() override { calls.push_back("beginInterruption"); }
    void endInterruptionWithFlags(unsigned long flags) override {
        calls.push_back("endInterruptionWithFlags " + std::to_string(flags));
    }
    void endInterruption() override { calls.push_back("endInterruption"); }
    void inputIsAvailableChanged(bool available) override {
        calls.push_back(std::string("inputIsAvailableChanged ") + (available ? "1" : "0"));
    }
    void audioPlayerDidFinishPlaying(AVAudioPlayer*, bool flag) override {
        calls.push_back(std::string("didFinish ") + (flag ? "1" : "0"));
    }
    void audioPlayerDecodeErrorDidOccur(AVAudioPlayer*, const char* error) override {
        calls.push_back(std::string("decodeError ") + error);
    }
    void audioPlayerBeginInterruption(AVAudioPlayer*) override { calls.push_back("playerBegin"); }
    void audioPlayerEndInterruption(AVAudioPlayer*, unsigned long flags) override {
        calls.push_back("playerEnd " + std::to_string(flags));
    }
    void audioPlayerEndInterruption(AVAudioPlayer*) override { calls.push_back("playerEnd"); }
};

TEST(AudioSession, DelegatesAnswerEveryListedOperation) {
    Recorder recorder;
    AVAudioSessionDelegate& session = recorder;
    AVAudioPlayerDelegate& player = recorder;
    session.beginInterruption();
    session.endInterruptionWithFlags(1);
    session.endInterruption();
    session.inputIsAvailableChanged(true);
    player.audioPlayerDidFinishPlaying(nullptr, true);
    player.audioPlayerDecodeErrorDidOccur(nullptr, "bad frame");
    player.audioPlayerBeginInterruption(nullptr);
    player.audioPlayerEndInterruption(nullptr, 1);
    player.audioPlayerEndInterruption(nullptr);
    const std::vector<std::string> expected = {
        "beginInterruption", "endInterruptionWithFlags 1", "endInterruption", "inputIsAvailableChanged 1",
        "didFinish 1",       "decodeError bad frame",      "playerBegin",     "playerEnd 1",
        "playerEnd"};
    EXPECT_EQ(recorder.calls, expected);

    // The defaults do nothing.
    AVAudioSessionDelegate plainSession;
    plainSession.endInterruptionWithFlags(1);
    plainSession.inputIsAvailableChanged(false);
    AVAudioPlayerDelegate plainPlayer;
    plainPlayer.audioPlayerDecodeErrorDidOccur(nullptr, "x");
    plainPlayer.audioPlayerEndInterruption(nullptr, 1);
}

}  // namespace
