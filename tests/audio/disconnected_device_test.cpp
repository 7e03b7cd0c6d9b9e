// Music on a device that disconnects. OpenAL's wave writer, told by the test's own configuration
// to write into a FIFO in the test's folder, disconnects its device when the FIFO's reader goes; a
// disconnected device stops every source and leaves each one it is asked to play stopped, with all
// its buffers processed. The FIFO is never read: the writer fills it and then waits in fwrite
// holding its stream's lock until the reader goes, and anything that flushes every stream
// (capturing standard output does) waits with it. So the capture starts before the device opens,
// and the reader goes only once the FIFO is full, as on a machine too busy to get there sooner.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AudioTestFiles.h"
#include "FreshProcess.h"
#include "LoopbackAudio.h"
#include "Polling.h"
#include "base/CCPoolManager.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"
#include "linux/AVAudioPlayerDelegate.h"
#include "linux/CDMusicStreamer.h"
#include "linux/CDOpenALDevice.h"

using namespace tarra;

namespace {

// The fresh copy's exit status when OpenAL's wave writer gave no device.
constexpr int kNoWaveWriter = 3;

struct FinishCounter : AVAudioPlayerDelegate {
    void audioPlayerDidFinishPlaying(AVAudioPlayer*, bool) override { ++calls; }
    int calls = 0;
};

// Where the sound stands when its device goes.
enum class WhenTheDeviceGoes { Playing, Paused, NotYetPlayed };

void runFrames(int count) {
    for (int i = 0; i < count; ++i) CCDirector::sharedDirector()->getScheduler()->update(0.05f);
}

// Run in a fresh copy of the program: OpenAL reads its driver list and configuration when it is
// first used.
void playOnADeviceThatDisconnects(WhenTheDeviceGoes when) {
    // The writer's failed write is what disconnects the device, not a signal that ends the test.
    std::signal(SIGPIPE, SIG_IGN);
    tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string fifo = folder / "mix.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string config = folder / "alsoft.conf";
    tarra_test::writeBytes(config, "[wave]\nfile = " + fifo + "\n");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    // Open before the writer, which then never waits for a reader. Closed on every way out: at
    // exit OpenAL waits for its writer.
    struct Reader {
        int fd;
        void close() {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
        ~Reader() { close(); }
    } reader{open(fifo.c_str(), O_RDONLY | O_NONBLOCK)};
    ASSERT_GE(reader.fd, 0);
    const int capacity = fcntl(reader.fd, F_GETPIPE_SZ);
    ASSERT_GT(capacity, PIPE_BUF);
    cdSetDeviceOpener(nullptr, nullptr);
    CCPoolManager::sharedPoolManager()->push();

    testing::internal::CaptureStdout();
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(44100));
    auto player = std::make_unique<AVAudioPlayer>();
    player->initWithData(wav.data(), wav.size());
    CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
    if (!streamer) {
        std::filesystem::remove_all(folder.path());  // exit skips the destructors
        std::exit(kNoWaveWriter);
    }
    FinishCounter delegate;
    player->setDelegate(&delegate);
    player->setNumberOfLoops(-1);
    if (when != WhenTheDeviceGoes::NotYetPlayed) {
        ASSERT_TRUE(player->play());
    }
    if (when == WhenTheDeviceGoes::Paused) player->pause();

    // Full: the writer cannot add a block without waiting.
    ASSERT_TRUE(tarra_test::pollUntil([&reader, capacity] {
        int queued = 0;
        return ioctl(reader.fd, FIONREAD, &queued) == 0 && queued > capacity - PIPE_BUF;
    })) << "the wave writer never filled the FIFO";
    reader.close();
    ASSERT_TRUE(tarra_test::pollUntil([streamer] { return !cdDeviceConnected(streamer->device()); }))
        << "the device never disconnected";
    if (when != WhenTheDeviceGoes::Playing) {
        EXPECT_FALSE(player->play()) << "a sound that cannot start answers NO";
    }
    const bool stopped = tarra_test::pollUntil([&] { return !player->isPlaying(); });
    const bool feederAsleep = tarra_test::pollUntil([streamer] { return streamer->feederIsWaiting(); });
    // Played again, it stops at once and says nothing more.
    EXPECT_FALSE(player->play());
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(stopped) << "the player skips on through a sound that the device never plays";
    EXPECT_TRUE(feederAsleep) << "the feeder never rests";
    EXPECT_EQ(tarra_test::occurrences(log, "music: the source does not start (the device is disconnected)"),
              1u)
        << log;
    EXPECT_EQ(tarra_test::occurrences(log, "music: "), 1u) << log;

    // A sound that was heard ends as at its end; one that never started has no end to tell.
    const int ends = when == WhenTheDeviceGoes::NotYetPlayed ? 0 : 1;
    EXPECT_TRUE(tarra_test::pumpFramesUntil([&] { return delegate.calls >= ends; }));
    runFrames(4);
    EXPECT_EQ(delegate.calls, ends);
    EXPECT_EQ(player->currentTime(), 0.0);
    player.reset();
    CCPoolManager::sharedPoolManager()->pop();
}

// A looping sound on a device that disconnects under it, that is resumed there or that is first
// played there stops with one line and, when it was heard, its delegate told as for an end: the
// feeder does not take back its never-played buffers as heard and decode on at a core's full speed.
TEST(MusicOnADisconnectedDevice, APlayerWhoseSourceDoesNotStartStopsWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        WhenTheDeviceGoes when;
        const char* name;
    } cases[] = {
        {WhenTheDeviceGoes::Playing, "playing when the device goes"},
        {WhenTheDeviceGoes::Paused, "paused when the device goes, resumed after"},
        {WhenTheDeviceGoes::NotYetPlayed, "first played after the device went"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WhenTheDeviceGoes when = c.when;
        int status = -1;
        const auto noteStatus = [&status](int exitStatus) {
            status = WIFEXITED(exitStatus) ? WEXITSTATUS(exitStatus) : -1;
            return status == 0 || status == kNoWaveWriter;
        };
        EXPECT_EXIT(tarra_test::exitWithTheResultOf([when] { playOnADeviceThatDisconnects(when); }),
                    noteStatus, "");
        if (status == kNoWaveWriter) GTEST_SKIP() << "OpenAL's wave writer gives no device here";
    }
}

}  // namespace
