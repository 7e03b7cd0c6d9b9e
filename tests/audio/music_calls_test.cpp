// The music calls of the main thread while the music thread stands inside a read of the music file,
// or while every read of a new music file stands still, as on a slow disk: each returns, answering
// what was asked, and the read is still held when it does; once the reads go on, the music plays as
// the calls asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "CDAudioManager.h"
#include "CDLongAudioSource.h"
#include "DirectorPurge.h"
#include "GLTest.h"
#include "LoopbackAudio.h"
#include "MusicReadHold.h"
#include "Polling.h"
#include "SimpleAudioEngine.h"
#include "base/CCPoolManager.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDMusicStreamer.h"
#include "linux/CDOpenALDevice.h"

using namespace tarra;
using tarra_test::LoopbackAudio;
using tarra_test::MusicReadHold;
using Facade = TarraAudio::SimpleAudioEngine;

namespace {

constexpr int kBuffer = 11025;  // frames of one queued buffer
// Where the music stands when the music thread is caught in its read: one buffer and a little
// more played.
constexpr int kPlayed = kBuffer + 441;
constexpr double kHeldAt = kPlayed / 44100.0;

class MusicCallsTest : public tarra_test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        CCPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override {
        Facade::end();
        CDAudioManager::end();
        CCPoolManager::sharedPoolManager()->pop();
    }

    static AVAudioPlayer* player() {
        return CDAudioManager::sharedManager()->backgroundMusic()->audioSourcePlayer();
    }

    // Plays camp.mp3, looping, with its first second queued.
    static void startTheMusic() {
        Facade::sharedEngine()->playBackgroundMusic("sounds/camp.mp3", true);
        CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
        ASSERT_NE(streamer, nullptr);
        ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
    }

    // Plays on until the music thread has taken back the first buffer and is caught in the read
    // for the next.
    static void playUntilTheMusicThreadIsHeld(MusicReadHold& hold) {
        CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
        LoopbackAudio::render(streamer->device(), kPlayed);
        CDMusicStreamer::Lock(streamer).wakeFeeder();
        ASSERT_TRUE(hold.waitUntilHeld()) << "the music thread never read";
        ASSERT_NEAR(player()->currentTime(), kHeldAt, 0.001);
    }

    LoopbackAudio loopback;
};

// Each call of the table returns while the music thread stands in its read, answering what was
// asked; once the read goes on, the music plays, or keeps silent, as the calls asked.
TEST_F(MusicCallsTest, NoMusicCallWaitsForAReadOnTheMusicThread) {
    const struct {
        const char* name;
        std::function<void(Facade*)> call;
        bool playing;     // what isBackgroundMusicPlaying answers at once
        double position;  // what the player's currentTime answers at once
    } cases[] = {
        {"playBackgroundMusic of the file that plays",
         [](Facade* f) { f->playBackgroundMusic("sounds/camp.mp3", true); }, true, 0.0},
        {"playBackgroundMusic of another file, which replaces the player",
         [](Facade* f) { f->playBackgroundMusic("sounds/adventures.mp3", true); }, true, 0.0},
        {"stopBackgroundMusic, then playBackgroundMusic",
         [](Facade* f) {
             f->stopBackgroundMusic();
             EXPECT_FALSE(f->isBackgroundMusicPlaying());
             f->playBackgroundMusic("sounds/camp.mp3", true);
         },
         true, 0.0},
        {"rewindBackgroundMusic", [](Facade* f) { f->rewindBackgroundMusic(); }, true, 0.0},
        {"stopBackgroundMusic", [](Facade* f) { f->stopBackgroundMusic(); }, false, 0.0},
        {"pauseBackgroundMusic", [](Facade* f) { f->pauseBackgroundMusic(); }, false, kHeldAt},
        {"pauseBackgroundMusic, then resumeBackgroundMusic",
         [](Facade* f) {
             f->pauseBackgroundMusic();
             f->resumeBackgroundMusic();
         },
         true, kHeldAt},
        {"setBackgroundMusicVolume",
         [](Facade* f) {
             f->setBackgroundMusicVolume(0.5f);
             EXPECT_EQ(f->getBackgroundMusicVolume(), 0.5f);
         },
         true, kHeldAt},
        {"setNumberOfLoops to play once",
         [](Facade*) {
             CDAudioManager::sharedManager()->backgroundMusic()->setNumberOfLoops(0);
             EXPECT_EQ(player()->numberOfLoops(), 0);
         },
         true, kHeldAt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startTheMusic());
        AVAudioPlayer* const before = player();
        {
            MusicReadHold hold;
            ASSERT_NO_FATAL_FAILURE(playUntilTheMusicThreadIsHeld(hold));
            Facade* facade = Facade::sharedEngine();
            EXPECT_TRUE(hold.returnsWhileHeld([&] {
                c.call(facade);
                EXPECT_EQ(facade->isBackgroundMusicPlaying(), c.playing);
                EXPECT_NEAR(player()->currentTime(), c.position, 0.001);
            })) << "the call waited for the read";
        }
        CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
        if (c.playing) {
            ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
        } else {
            ASSERT_TRUE(tarra_test::pollUntil([streamer] { return streamer->feederIsWaiting(); }));
        }
        const auto mix = LoopbackAudio::render(streamer->device(), kBuffer);
        if (c.playing) {
            EXPECT_GT(LoopbackAudio::rms(mix), 50.0);
            EXPECT_NEAR(player()->currentTime(), c.position + 0.25, 0.001);
        } else {
            // After the mixer's fade of a sound stopped or paused.
            EXPECT_LT(LoopbackAudio::rms(mix, -1, 2205), 1.0);
            EXPECT_NEAR(player()->currentTime(), c.position, 0.001);
        }
        EXPECT_EQ(player() != before, std::string(c.name).find("another file") != std::string::npos);
        Facade::end();
        CDAudioManager::end();
    }
}

// Ending the audio system lets go of the player the music thread is reading for, of the music
// device and of the thread, and a director's purge leaves the music as it plays: neither waits
// for the read.
TEST_F(MusicCallsTest, EndingTheAudioOrTheDirectorWaitsForNoReadOnTheMusicThread) {
    const int devicesBefore = cdOpenDeviceCount();
    ASSERT_NO_FATAL_FAILURE(startTheMusic());
    {
        MusicReadHold hold;
        ASSERT_NO_FATAL_FAILURE(playUntilTheMusicThreadIsHeld(hold));
        EXPECT_TRUE(hold.returnsWhileHeld([] { tarra_test::purgeSharedDirector(); }))
            << "the director's purge waited for the read";
        EXPECT_TRUE(Facade::sharedEngine()->isBackgroundMusicPlaying());
        EXPECT_TRUE(hold.returnsWhileHeld([] {
            Facade::end();
            CDAudioManager::end();
        })) << "the end waited for the read";
        EXPECT_EQ(CDMusicStreamer::existingStreamer(), nullptr);
        EXPECT_EQ(cdOpenDeviceCount(), devicesBefore);
    }
    // Built again, the audio system plays as before.
    ASSERT_NO_FATAL_FAILURE(startTheMusic());
    EXPECT_TRUE(Facade::sharedEngine()->isBackgroundMusicPlaying());
}

// A new file to play, and each call after it, while every read of that file stands still (on
// whatever thread makes it: the file's open, its length's measure, its decoding): each returns,
// answering what was asked, with duration 0 until the file is open; once the reads go on, the music
// plays, or keeps silent, as the calls asked.
TEST_F(MusicCallsTest, NoMusicCallWaitsForTheOpenOfANewFile) {
    const std::string adventures = std::string(std::getenv("TARRA_RESOURCE_ROOT")) + "/sounds/adventures.mp3";
    const struct {
        const char* name;
        std::function<void(Facade*, tarra_test::MusicReadHold&)> calls;
        bool playing;     // what isBackgroundMusicPlaying answers at once
        double position;  // what the player's currentTime answers at once
    } cases[] = {
        {"playBackgroundMusic",
         [&](Facade* f, tarra_test::MusicReadHold&) { f->playBackgroundMusic(adventures.c_str(), true); },
         true, 0.0},
        {"preloadBackgroundMusic",
         [&](Facade* f, tarra_test::MusicReadHold&) { f->preloadBackgroundMusic(adventures.c_str()); }, false,
         0.0},
        {"preloadBackgroundMusic, then playBackgroundMusic",
         [&](Facade* f, tarra_test::MusicReadHold&) {
             f->preloadBackgroundMusic(adventures.c_str());
             f->playBackgroundMusic(adventures.c_str(), true);
         },
         true, 0.0},
        {"playBackgroundMusic, then a seek",
         [&](Facade* f, tarra_test::MusicReadHold&) {
             f->playBackgroundMusic(adventures.c_str(), true);
             player()->setCurrentTime(2.0);
         },
         true, 2.0},
        {"a seek, then rewindBackgroundMusic",
         [&](Facade* f, tarra_test::MusicReadHold&) {
             f->playBackgroundMusic(adventures.c_str(), true);
             player()->setCurrentTime(2.0);
             f->rewindBackgroundMusic();
         },
         true, 0.0},
        {"pauseBackgroundMusic",
         [&](Facade* f, tarra_test::MusicReadHold&) {
             f->playBackgroundMusic(adventures.c_str(), true);
             f->pauseBackgroundMusic();
         },
         false, 0.0},
        {"pauseBackgroundMusic, then resumeBackgroundMusic",
         [&](Facade* f, tarra_test::MusicReadHold&) {
             f->playBackgroundMusic(adventures.c_str(), true);
             f->pauseBackgroundMusic();
             f->resumeBackgroundMusic();
         },
         true, 0.0},
        {"stopBackgroundMusic",
         [&](Facade* f, tarra_test::MusicReadHold&) {
             f->playBackgroundMusic(adventures.c_str(), true);
             f->stopBackgroundMusic();
         },
         false, 0.0},
        {"a seek, then stopBackgroundMusic, then play",
         [&](Facade* f, tarra_test::MusicReadHold&) {
             f->playBackgroundMusic(adventures.c_str(), true);
             player()->setCurrentTime(2.0);
             f->stopBackgroundMusic();
             EXPECT_TRUE(player()->play());
         },
         true, 0.0},
        {"setBackgroundMusicVolume and setNumberOfLoops",
         [&](Facade* f, tarra_test::MusicReadHold&) {
             f->playBackgroundMusic(adventures.c_str(), true);
             f->setBackgroundMusicVolume(0.5f);
             CDAudioManager::sharedManager()->backgroundMusic()->setNumberOfLoops(0);
             EXPECT_EQ(f->getBackgroundMusicVolume(), 0.5f);
             EXPECT_EQ(player()->volume(), 0.5f);
             EXPECT_EQ(player()->numberOfLoops(), 0);
         },
         true, 0.0},
        {"playBackgroundMusic of another file, which replaces the new one's player",
         [&](Facade* f, tarra_test::MusicReadHold& hold) {
             f->playBackgroundMusic(adventures.c_str(), true);
             EXPECT_TRUE(hold.waitUntilHeld());
             f->playBackgroundMusic("sounds/camp.mp3", true);
         },
         true, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startTheMusic());
        Facade* facade = Facade::sharedEngine();
        {
            tarra_test::MusicReadHold hold(adventures);
            EXPECT_TRUE(hold.returnsWhileHeld([&] {
                c.calls(facade, hold);
                EXPECT_EQ(facade->isBackgroundMusicPlaying(), c.playing);
                EXPECT_NEAR(player()->currentTime(), c.position, 0.001);
                EXPECT_EQ(player()->duration(), 0.0);
            })) << "a call waited for a read of the new file";
        }
        ASSERT_TRUE(tarra_test::waitUntilOpened(*player()));
        EXPECT_GT(player()->duration(), 80.0);
        CDMusicStreamer* streamer = CDMusicStreamer::existingStreamer();
        if (c.playing) {
            ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
        } else {
            ASSERT_TRUE(tarra_test::pollUntil([streamer] { return streamer->feederIsWaiting(); }));
        }
        // After the mixer's fade of the sound that played before.
        LoopbackAudio::render(streamer->device(), 2205);
        ASSERT_TRUE(tarra_test::waitUntilMusicFed(streamer));
        const auto mix = LoopbackAudio::render(streamer->device(), kBuffer - 2205);
        if (c.playing) {
            EXPECT_GT(LoopbackAudio::rms(mix), 50.0);
            EXPECT_NEAR(player()->currentTime(), c.position + 0.25, 0.001);
        } else {
            EXPECT_LT(LoopbackAudio::rms(mix), 1.0);
            EXPECT_NEAR(player()->currentTime(), c.position, 0.001);
        }
        Facade::end();
        CDAudioManager::end();
    }
}

}  // namespace
