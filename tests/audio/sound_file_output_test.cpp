// A damaged sound file is named by the engine's one log line alone: the decoding libraries print
// nothing of their own, whichever loader (effects, music from a file or from memory) reads it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AudioTestFiles.h"
#include "LoopbackAudio.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDSoundFileReader.h"

using namespace tarra;
using tarra_test::occurrences;
using tarra_test::randomBytes;
using tarra_test::resourceBytes;
using tarra_test::writeBytes;

namespace {

struct Output {
    std::string log;     // standard output, where the engine logs
    std::string errors;  // standard error, where the libraries would print
};

Output outputOf(const std::function<void()>& load) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    load();
    Output out;
    out.errors = testing::internal::GetCapturedStderr();
    out.log = testing::internal::GetCapturedStdout();
    return out;
}

TEST(SoundFileOutput, DamagedMpegFilesAreReportedByTheEngineAlone) {
    tarra_test::LoopbackAudio loopback;
    const std::string mp3 = resourceBytes("sounds/camp.mp3");
    ASSERT_GT(mp3.size(), 400000u);
    const std::string id3 = std::string("ID3\x04\0\0\0\0\0\x10", 10) + std::string(16, '\0');
    const struct {
        const char* name;
        std::string bytes;
        bool refused;  // else it loads what could be decoded
    } cases[] = {
        {"short.mp3", randomBytes(3000, 1), true},
        {"long.mp3", randomBytes(300000, 2), true},  // searched to its end: no frame
        {"tagged.mp3", id3 + randomBytes(5000, 3), true},
        {"framesync.wav", "\xff\xfb\x90\x00" + randomBytes(5000, 4), true},
        {"framesync.caf", "\xff\xfb\x90\x00" + randomBytes(5000, 5), true},
        {"truncated.mp3", mp3.substr(0, mp3.size() / 3), false},
        {"damaged.mp3", mp3.substr(0, 5000) + randomBytes(200000, 6), false},
        {"middle.mp3", mp3.substr(0, 400000) + randomBytes(20000, 7) + mp3.substr(420000), false},
    };
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    for (const auto& c : cases) {
        const std::string path = folder / c.name;
        writeBytes(path, c.bytes);
        void* data = nullptr;
        const Output effect = outputOf([&] {
            uint32_t size = 0;
            ALenum format = 0;
            int frequency = 0;
            data = readSoundFile(path.c_str(), &size, &format, &frequency);
        });
        EXPECT_EQ(effect.errors, "") << c.name;
        EXPECT_EQ(data == nullptr, c.refused) << c.name << ": " << effect.log;
        EXPECT_EQ(occurrences(effect.log, path), c.refused ? 1u : 0u) << c.name << ": " << effect.log;
        std::free(data);

        // Each player lives until its own thread has opened the file or refused it.
        const Output music = outputOf([&] {
            AVAudioPlayer player;
            player.initWithContentsOfURL(path);
            EXPECT_TRUE(tarra_test::waitUntilOpened(player));
        });
        EXPECT_EQ(music.errors, "") << c.name;
        EXPECT_EQ(occurrences(music.log, "cannot open music " + path), c.refused ? 1u : 0u)
            << c.name << ": " << music.log;

        // Without a name, only the content tells the format.
        const Output memory = outputOf([&] {
            AVAudioPlayer player;
            player.initWithData(c.bytes.data(), c.bytes.size());
            EXPECT_TRUE(tarra_test::waitUntilOpened(player));
        });
        EXPECT_EQ(memory.errors, "") << c.name << " in memory";
        EXPECT_EQ(occurrences(memory.log, "cannot open music"), c.refused ? 1u : 0u)
            << c.name << " in memory: " << memory.log;
    }
}

}  // namespace
