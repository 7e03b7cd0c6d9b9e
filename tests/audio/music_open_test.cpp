// The music player's own thread: it opens the file and, where the file does not tell its exact
// length, measures it; no call of the player, and no feeding of the music, waits for it.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "LoopbackAudio.h"
#include "MusicPlaying.h"
#include "MusicReadHold.h"
#include "Polling.h"
#include "SoundHeard.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDSoundFile.h"
#include "linux/CDSoundFileReader.h"

using namespace tarra;
using tarra_test::FinishRecorder;
using tarra_test::LoopbackAudio;
using tarra_test::MusicReadHold;
using tarra_test::renderMusic;
using tarra_test::runFrames;

namespace {

std::string fixture(const char* name) { return std::string(TARRA_FIXTURES_DIR) + "/audio/" + name; }

// The length the file tells when it opens, in frames.
sf_count_t toldLength(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = cdOpenSoundFile(path.c_str(), &info, nullptr);
    if (!file) return -1;
    cdCloseSoundFile(file);
    return info.frames;
}

class MusicOpenTest : public testing::Test {
protected:
    LoopbackAudio loopback;
};

// A variable bit rate stream without a length header: its first frame guesses about 0.97 s of its
// 8.07 s, at 22050 Hz (a second of it is 44100 frames of the device). While its length is measured
// (the measure standing in a read, or let go), the music is fed and every call answers: a seek past
// the guess plays from there, a looping sound starts over at its real end, and a sound played once
// ends there, its delegate told once. The measure's length is the duration once it is taken.
TEST_F(MusicOpenTest, AStreamWithoutALengthPlaysToItsRealEndWhileItsLengthIsMeasured) {
    const std::string path = fixture("vbr-no-length.mp3");
    const double guess = static_cast<double>(toldLength(path)) / 22050;
    const double real = static_cast<double>(tarra_test::libraryDecode(path).size()) / 22050;
    ASSERT_NEAR(guess, 0.97, 0.01);
    ASSERT_NEAR(real, 8.07, 0.01);
    for (bool measured : {false, true}) {
        SCOPED_TRACE(measured ? "measured" : "while it is measured");
        MusicReadHold hold(0, MusicReadHold::Reads::LengthScan);
        AVAudioPlayer player;
        FinishRecorder delegate;
        player.setDelegate(&delegate);
        player.initWithContentsOfURL(path);
        ASSERT_TRUE(hold.waitUntilHeld()) << "the length was never measured";
        EXPECT_DOUBLE_EQ(player.duration(), guess);

        player.setNumberOfLoops(-1);
        player.setCurrentTime(5.0);
        EXPECT_NEAR(player.currentTime(), 5.0, 0.001);
        ASSERT_TRUE(player.play());
        EXPECT_GT(LoopbackAudio::rms(renderMusic(44100)), 1000.0);
        EXPECT_NEAR(player.currentTime(), 6.0, 0.01);
        if (measured) {
            hold.release();
            EXPECT_TRUE(tarra_test::pollUntil([&] { return player.duration() == real; }))
                << player.duration();
        }

        // Looping, it starts over at its real end, inside the third quarter-second buffer queued.
        player.setCurrentTime(real - 0.6);
        EXPECT_GT(LoopbackAudio::rms(renderMusic(30870)), 1000.0);
        EXPECT_NEAR(player.currentTime(), 0.1, 0.01);

        // Played once, it ends there, and its delegate is told once.
        player.setNumberOfLoops(0);
        player.setCurrentTime(real - 0.5);
        const auto mix = renderMusic(2 * 44100);
        EXPECT_NEAR(static_cast<double>(LoopbackAudio::soundingFrames(mix)), 22050.0, 2205.0);
        EXPECT_FALSE(player.isPlaying());
        runFrames();
        renderMusic(44100);
        runFrames();
        EXPECT_EQ(delegate.calls, 1);
        EXPECT_EQ(player.duration(), measured ? real : guess);
        EXPECT_EQ(hold.holding(), !measured) << "the measure went on";
    }
}

// A file the player's thread finds it cannot play: until then the player answers what it was asked;
// after, the one line names the file and why, and the player is empty, a sound it was asked to
// play stopped without a word to its delegate, as it never played.
TEST_F(MusicOpenTest, AFileItsThreadCannotOpenLeavesAnEmptyPlayerThatTellsNoEnd) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder / "text.mp3";
    tarra_test::writeBytes(path, "these are not sound frames\n");
    AVAudioPlayer player;
    FinishRecorder delegate;
    player.setDelegate(&delegate);
    testing::internal::CaptureStdout();
    {
        MusicReadHold hold(path);
        EXPECT_TRUE(hold.returnsWhileHeld([&] { player.initWithContentsOfURL(path); }));
        player.setNumberOfLoops(-1);
        player.setVolume(0.5f);
        player.setCurrentTime(0.5);
        EXPECT_TRUE(player.play());
        EXPECT_TRUE(player.isPlaying());
        EXPECT_EQ(player.numberOfLoops(), -1);
        EXPECT_EQ(player.volume(), 0.5f);
        EXPECT_EQ(player.currentTime(), 0.5);
        EXPECT_EQ(player.duration(), 0.0);
        EXPECT_TRUE(player.isOpening());
        EXPECT_TRUE(hold.holding()) << "a call waited for the read";
    }
    EXPECT_TRUE(tarra_test::waitUntilOpened(player));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(tarra_test::occurrences(log, "\n"), 1u) << log;
    EXPECT_EQ(
        tarra_test::occurrences(log, "cannot open music " + path +
                                         ": not a sound file that can be decoded (MPEG: no frame found)"),
        1u)
        << log;
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.play());
    EXPECT_EQ(player.numberOfLoops(), 0);
    EXPECT_EQ(player.volume(), 0.0f);
    EXPECT_EQ(player.currentTime(), 0.0);
    EXPECT_EQ(player.duration(), 0.0);
    runFrames();
    EXPECT_EQ(delegate.calls, 0);
}

// A player destroyed while its thread stands in a read of its file, opening it or measuring its
// length, waits for neither: the thread, let go, stops reading, says nothing of an open it did not
// finish, and closes and frees all it opened.
TEST_F(MusicOpenTest, APlayerDestroyedWhileItsFileIsOpenedOrMeasuredWaitsForNeither) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder / "vbr.mp3";
    tarra_test::writeBytes(path, tarra_test::fileBytes(fixture("vbr-no-length.mp3")));
    const tarra_test::FileIdentity file = tarra_test::identityOf(path);
    for (bool measuring : {false, true}) {
        SCOPED_TRACE(measuring ? "measuring its length" : "opening it");
        auto hold = measuring ? std::make_unique<MusicReadHold>(0, MusicReadHold::Reads::LengthScan)
                              : std::make_unique<MusicReadHold>(path);
        auto player = std::make_unique<AVAudioPlayer>();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(hold->returnsWhileHeld([&] {
            player->initWithContentsOfURL(path);
            player->play();
        }));
        EXPECT_TRUE(hold->returnsWhileHeld([&] { player.reset(); }))
            << "the player's end waited for the read";
        hold.reset();
        EXPECT_TRUE(tarra_test::pollUntil([&] { return tarra_test::openDescriptors(file) == 0; }))
            << "the file is still open";
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

// libsndfile's open of an Ogg Vorbis file reads on past its first block (the end of its pages):
// while the player's thread stands in that read, an effect the main thread loads meanwhile opens
// and reads its own file without waiting for it, and the music then opens as it would have.
TEST_F(MusicOpenTest, AnEffectLoadedWhileMusicIsOpenedWaitsForNoReadOfTheMusic) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string music = folder / "sweep.ogg";
    tarra_test::writeBytes(music, tarra_test::fileBytes(fixture("sweep-10s.ogg")));
    const std::string effect = folder / "effect.wav";
    tarra_test::writeBytes(effect, tarra_test::wavFile(tarra_test::sineTone(4410)));
    AVAudioPlayer player;
    {
        // The first read finds the format; those after it are libsndfile's.
        MusicReadHold hold(music, 1);
        EXPECT_TRUE(hold.returnsWhileHeld([&] { player.initWithContentsOfURL(music); }));
        EXPECT_TRUE(hold.returnsWhileHeld([&] {
            uint32_t size = 0;
            ALenum format = 0;
            int rate = 0;
            void* pcm = readSoundFile(effect.c_str(), &size, &format, &rate, nullptr);
            EXPECT_EQ(size, 4410u * 2);
            std::free(pcm);
        })) << "the effect's open waited for a read of the music";
        EXPECT_TRUE(player.isOpening());
    }
    ASSERT_TRUE(tarra_test::waitUntilOpened(player));
    EXPECT_DOUBLE_EQ(player.duration(), 10.0);
}

}  // namespace
