// The music's threads at the end of the process: a thread left to finish a read alone (the feeder
// decoding, a player's thread opening its file or measuring its length) while the program returns
// from main finishes it after the program's static objects have gone, then closes its file and
// frees what it held, touching nothing that is gone. Each case runs in a fresh copy of the program
// that ends while the thread stands in a read, lets the read go from a static object destroyed
// after every one of the engine's, and waits there until the thread has closed the file.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "AudioTestFiles.h"
#include "FreshProcess.h"
#include "LoopbackAudio.h"
#include "MusicReadHold.h"
#include "Polling.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDMusicStreamer.h"

using namespace tarra;
using tarra_test::MusicReadHold;

namespace {

// The fresh copy's exit status when the thread never closed the file or never ended.
constexpr int kFileLeftOpen = 3;

// The music's threads still running in this process: the feeder and the players' own threads.
int musicThreads() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.') continue;
            // Read with the system's calls alone: the C++ streams may be gone.
            const int comm =
                open((std::string("/proc/self/task/") + entry->d_name + "/comm").c_str(), O_RDONLY);
            char name[32] = {};
            if (comm >= 0) {
                (void)!read(comm, name, sizeof(name) - 1);
                close(comm);
            }
            count += std::strcmp(name, "music feeder\n") == 0 || std::strcmp(name, "music open\n") == 0;
        }
        closedir(tasks);
    }
    return count;
}

// Made before every static object of the engine (a lower priority number is made first), and so
// destroyed after them, as late in the end of the process as a test reaches: lets the read go there
// and waits until the file is closed and the thread has ended (the static objects destroyed before
// this may have closed the file under it).
struct LateRelease {
    ~LateRelease() {
        if (!hold) return;
        hold->release();
        const auto deadline = std::chrono::steady_clock::now() + tarra_test::kPatience;
        while (tarra_test::openDescriptors(file) != 0 || musicThreads() > 0) {
            if (std::chrono::steady_clock::now() > deadline) _exit(kFileLeftOpen);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    MusicReadHold* hold = nullptr;  // never deleted: the process ends with it
    tarra_test::FileIdentity file;
};
__attribute__((init_priority(101))) LateRelease s_late;

// A player the process ends with, never destroyed.
AVAudioPlayer* s_playerAtExit = nullptr;

enum class HeldIn { Decoding, Opening, Measuring };

// Run in a fresh copy of the program, which ends when this returns.
void endWhileAThreadStandsInARead(HeldIn where, bool playerGoesFirst) {
    tarra_test::LoopbackAudio loopback;
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder / "music.mp3";
    tarra_test::writeBytes(
        path, tarra_test::fileBytes(std::string(TARRA_FIXTURES_DIR) + "/audio/vbr-no-length.mp3"));
    s_late.file = tarra_test::identityOf(path);
    auto* player = new AVAudioPlayer();
    MusicReadHold* hold = nullptr;
    if (where == HeldIn::Decoding) {
        player->initWithContentsOfURL(path);
        player->setNumberOfLoops(-1);
        ASSERT_TRUE(player->play());
        CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
        ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
        hold = new MusicReadHold();
        // The first buffer played: the feeder takes it back and reads for the next chunk.
        tarra_test::LoopbackAudio::render(streamer->device(), 44100 / 4 + 441);
        CDMusicStreamer::Lock(streamer).wakeFeeder();
    } else {
        hold = where == HeldIn::Opening ? new MusicReadHold(path)
                                        : new MusicReadHold(0, MusicReadHold::Reads::LengthScan);
        player->initWithContentsOfURL(path);
        player->play();
    }
    ASSERT_TRUE(hold->waitUntilHeld()) << "the thread never read";
    if (playerGoesFirst) {
        // Its thread is left to finish alone, and so is the feeder, which ends with the streamer.
        delete player;
    } else {
        s_playerAtExit = player;
    }
    s_late.hold = hold;
}

TEST(MusicAtExit, AThreadLeftInAReadClosesItsFileAfterTheProgramHasEnded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        HeldIn where;
        bool playerGoesFirst;
    } cases[] = {
        {"the feeder decoding for a player that went", HeldIn::Decoding, true},
        {"the open of a player that went", HeldIn::Opening, true},
        {"the open of a player the program ends with", HeldIn::Opening, false},
        {"the measure of a length for a player that went", HeldIn::Measuring, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(tarra_test::exitWithTheResultOf(
                        [&c] { endWhileAThreadStandsInARead(c.where, c.playerGoesFirst); }),
                    testing::ExitedWithCode(0), "");
    }
}

}  // namespace
