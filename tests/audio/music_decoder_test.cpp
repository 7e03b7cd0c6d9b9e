#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "LoopbackAudio.h"
#include "SoundHeard.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDSoundFileReader.h"

using tarra::CDMusicDecoder;

namespace {

// Sample c of frame f of the test sounds: every frame differs from its neighbours.
int16_t sampleAt(long frame, int channel) { return static_cast<int16_t>(frame * 7 + 1 + channel * 1000); }

// A looping sound costs a few reads of its file per chunk however short it is, and repeats
// exactly: a sound no longer than a chunk is read into memory once.
TEST(MusicDecoder, ALoopingSoundCostsAFewReadsPerChunkHoweverShort) {
    constexpr int kChunks = 12;
    const struct {
        uint32_t rate;
        uint16_t channels;
        int frames;
        unsigned long mostReads;  // over all kChunks chunks
    } cases[] = {
        {768000, 2, 1, 3},  // the 48-byte file
        {568000, 2, 4, 3},  // the 60-byte file
        {44100, 1, 1, 3},
        {8000, 2, 3, 3},
        {44100, 1, 11024, 3},                // a frame short of a chunk
        {44100, 1, 11025, 3 * kChunks + 1},  // a whole chunk
        {44100, 2, 11026, 3 * kChunks + 1},
    };
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.rate) + " Hz");
        std::vector<int16_t> pcm;
        for (int f = 0; f < c.frames; ++f) {
            for (int ch = 0; ch < c.channels; ++ch) pcm.push_back(sampleAt(f, ch));
        }
        const std::string path = folder / "loop.wav";
        tarra_test::writeBytes(path, tarra_test::wavFile(pcm, c.rate, c.channels));
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(tarra::cdMusicFormatSupported(info));
        CDMusicDecoder decoder(file, info, path);
        std::vector<short> chunk(tarra::cdMusicChunkSamples(info));

        long played = 0;
        bool exact = true;
        for (int n = 0; n < kChunks; ++n) {
            ASSERT_EQ(decoder.decodeChunk(true, chunk.data()), decoder.chunkFrames()) << "chunk " << n;
            for (long f = 0; f < decoder.chunkFrames(); ++f, ++played) {
                for (int ch = 0; ch < c.channels; ++ch) {
                    exact = exact && chunk[f * c.channels + ch] == sampleAt(played % c.frames, ch);
                }
            }
        }
        EXPECT_TRUE(exact);
        EXPECT_LE(decoder.fileReads(), c.mostReads);

        // Played once from a position (from memory or from the file alike), it ends at its end.
        const int from = c.frames / 2;
        ASSERT_TRUE(decoder.seek(from));
        EXPECT_EQ(decoder.decodeChunk(false, chunk.data()),
                  std::min<long>(c.frames - from, decoder.chunkFrames()));
        EXPECT_EQ(chunk[0], sampleAt(from, 0));
        if (c.frames - from <= decoder.chunkFrames()) {
            EXPECT_EQ(decoder.decodeChunk(false, chunk.data()), 0);
        }
    }
}

// A rate too low for a chunk to hold a frame would never play; the lowest that does is accepted.
TEST(MusicDecoder, ARateUnderOneFramePerChunkIsNotStreamed) {
    const struct {
        int rate;
        bool supported;
    } cases[] = {{1, false}, {3, false}, {4, true}, {44100, true}, {768000, true}, {768001, false}};
    for (const auto& c : cases) {
        SF_INFO info{};
        info.samplerate = c.rate;
        info.channels = 1;
        info.frames = 100;
        EXPECT_EQ(tarra::cdMusicFormatSupported(info), c.supported) << c.rate << " Hz";
        if (c.supported) {
            EXPECT_GT(info.samplerate / tarra::kCDMusicChunksPerSecond, 0);
        }
    }
}

// The player's line for a file it does not stream says why: the rates and channels it streams, the
// lowest rate among them, or that the file holds no sound.
TEST(MusicDecoder, ThePlayerSaysWhyItDoesNotStreamAFile) {
    tarra_test::LoopbackAudio loopback;
    const std::string range = " Hz (one or two channels at 4 to 768000 Hz are supported)";
    const struct {
        uint32_t rate;
        uint16_t channels;
        size_t frames;
        std::string line;
    } cases[] = {
        {1, 1, 8, "1 channel at 1" + range},
        {3, 2, 8, "2 channels at 3" + range},
        {768001, 1, 8, "1 channel at 768001" + range},
        {44100, 3, 8, "3 channels at 44100" + range},
        {44100, 1, 0, "no sound data"},
    };
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string path = folder / "rate.wav";
        tarra_test::writeBytes(
            path, tarra_test::wavFile(std::vector<int16_t>(c.frames * c.channels, 100), c.rate, c.channels));
        testing::internal::CaptureStdout();
        tarra::AVAudioPlayer player;
        player.initWithContentsOfURL(path);
        EXPECT_TRUE(tarra_test::waitUntilOpened(player));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("cannot open music " + path + ": " + c.line + "\n"), std::string::npos) << log;
    }
}

// A header that promises more frames than the file gives: once the short loop is kept in memory, a
// position past its real end wraps into it instead of stopping the music.
TEST(MusicDecoder, AKeptLoopWrapsAPositionPastItsRealEnd) {
    std::vector<int16_t> pcm;
    for (int f = 0; f < 3; ++f) pcm.push_back(sampleAt(f, 0));
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder / "short_loop.wav";
    tarra_test::writeBytes(path, tarra_test::wavFile(pcm, 8000, 1));
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    info.frames = 10;  // as an estimated length may over-count
    CDMusicDecoder decoder(file, info, path);
    std::vector<short> chunk(tarra::cdMusicChunkSamples(info));
    ASSERT_EQ(decoder.decodeChunk(true, chunk.data()), decoder.chunkFrames());
    ASSERT_TRUE(decoder.seek(7));
    EXPECT_EQ(decoder.position(), 1);
    ASSERT_EQ(decoder.decodeChunk(true, chunk.data()), decoder.chunkFrames());
    EXPECT_EQ(chunk[0], sampleAt(1, 0));
    EXPECT_EQ(chunk[1], sampleAt(2, 0));
    EXPECT_EQ(chunk[2], sampleAt(0, 0));
}

// A file cut while it plays ends where the cut is and says so once, with where it ended and that
// the file was cut, however often a looping sound comes back to the cut: MPEG audio and the formats
// libsndfile decodes, both read in blocks (the block read before the cut still plays).
TEST(MusicDecoder, AFileCutWhileItPlaysSaysWhereItEnded) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(3 * 44100));
    for (const char* name : {"tone.mp3", "tone.wav", "tone.ogg"}) {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        if (std::string(name) == "tone.mp3") {
            tarra_test::writeBytes(
                path, tarra_test::fileBytes(std::string(TARRA_FIXTURES_DIR) + "/audio/cbr-6s.mp3"));
        } else if (std::string(name) == "tone.wav") {
            tarra_test::writeBytes(path, wav);
        } else {
            SF_INFO info{44100 * 3, 44100, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0, 0};
            SNDFILE* ogg = sf_open(path.c_str(), SFM_WRITE, &info);
            ASSERT_NE(ogg, nullptr);
            const std::vector<int16_t> pcm = tarra_test::sineTone(3 * 44100);
            sf_writef_short(ogg, pcm.data(), 3 * 44100);
            sf_close(ogg);
        }
        SF_INFO info{};
        SNDFILE* file = tarra::cdOpenSoundFile(path.c_str(), &info, nullptr);
        ASSERT_NE(file, nullptr);
        CDMusicDecoder decoder(file, info, path);
        std::vector<short> chunk(tarra::cdMusicChunkSamples(info));
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(decoder.decodeChunk(false, chunk.data()), decoder.chunkFrames());

        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(tarra_test::fileBytes(path).size() * 2 / 5)), 0);
        testing::internal::CaptureStdout();
        while (decoder.decodeChunk(false, chunk.data()) > 0) {
        }
        const sf_count_t end = decoder.position();
        const bool sought = decoder.seek(0);
        for (int i = 0; i < 40; ++i) decoder.decodeChunk(true, chunk.data());
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(sought);
        EXPECT_GE(end, 4 * decoder.chunkFrames());
        EXPECT_LT(end, info.frames);
        EXPECT_EQ(tarra_test::occurrences(log, "music " + path + " ends at "), 1u) << log;
        // An MPEG stream's length is its header's word.
        const std::string of = std::string(name) == "tone.mp3" ? " of about " : " of ";
        EXPECT_EQ(tarra_test::occurrences(log, "(frame " + std::to_string(end) + of +
                                                   std::to_string(info.frames) + "): the file ends at byte "),
                  1u)
            << log;
    }
}

// A length libsndfile cannot tell (an Ogg file cut in half: it reports INT64_MAX frames) is not a
// number: the sound plays what decodes, as music and as an effect, each saying once where it ended
// and that its length is unknown, and the player tells no duration.
TEST(MusicDecoder, AnUnknownLengthIsNotANumber) {
    tarra_test::LoopbackAudio loopback;
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder / "cut.ogg";
    const std::string ogg = tarra_test::fileBytes(std::string(TARRA_FIXTURES_DIR) + "/audio/sweep-10s.ogg");
    tarra_test::writeBytes(path, ogg.substr(0, ogg.size() / 2));
    const tarra_test::Heard heard = tarra_test::hear(path);
    ASSERT_TRUE(heard.opened);
    EXPECT_EQ(heard.info.frames, SF_COUNT_MAX);
    EXPECT_GT(heard.frames(), 2u * 44100);
    EXPECT_TRUE(heard.effect == heard.music) << "the effect differs from the music";
    const std::string frame = " (frame " + std::to_string(heard.frames()) + ") of a length that is unknown\n";
    EXPECT_EQ(tarra_test::occurrences(heard.log, "\n"), 2u) << heard.log;
    EXPECT_EQ(tarra_test::occurrences(heard.log, "sound " + path + " ends at "), 1u) << heard.log;
    EXPECT_EQ(tarra_test::occurrences(heard.log, "music " + path + " ends at "), 1u) << heard.log;
    EXPECT_EQ(tarra_test::occurrences(heard.log, frame), 2u) << heard.log;

    tarra::AVAudioPlayer player;
    player.initWithContentsOfURL(path);
    EXPECT_EQ(player.duration(), 0.0);
}

}  // namespace
