// MPEG audio through the engine's own libmpg123 stream: the length of a file whose first frame
// does not tell it, and what a damaged or mislabelled stream costs to read.
#include <gtest/gtest.h>
#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "LoopbackAudio.h"
#include "MusicReadHold.h"
#include "SoundHeard.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDMemoryFile.h"
#include "linux/CDMpegStream.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDSoundFileReader.h"

using namespace tarra;
using tarra_test::randomBytes;
using tarra_test::resourceBytes;
using tarra_test::rms;
using tarra_test::writeBytes;

namespace {

std::string fixture(const char* name) {
    return tarra_test::fileBytes(std::string(TARRA_FIXTURES_DIR) + "/audio/" + name);
}

// The read calls this thread has made, and the bytes they read, as the kernel counts them; counted
// is false where the kernel keeps no such count.
struct Reads {
    bool counted = false;
    unsigned long long calls = 0;
    unsigned long long bytes = 0;
};

Reads threadReads() {
    Reads reads;
    std::ifstream in("/proc/thread-self/io");
    std::string key;
    unsigned long long value = 0;
    while (in >> key >> value) {
        if (key == "syscr:") {
            reads.calls = value;
            reads.counted = true;
        }
        if (key == "rchar:") reads.bytes = value;
    }
    return reads;
}

// Decodes the file as an effect, then as music: once to its end, then a minute of looping.
void decodeAsEffectAndMusic(const std::string& path) {
    uint32_t size = 0;
    ALenum format = 0;
    int frequency = 0;
    std::free(readConvertedSoundFile(path.c_str(), &size, &format, &frequency));

    SF_INFO info{};
    SNDFILE* file = cdOpenSoundFile(path.c_str(), &info, nullptr);
    if (!file) return;
    if (!cdMusicFormatSupported(info)) {
        cdCloseSoundFile(file);
        return;
    }
    CDMusicDecoder decoder(file, info, path);
    std::vector<short> chunk(cdMusicChunkSamples(info));
    for (int i = 0; i < 10000 && decoder.decodeChunk(false, chunk.data()) > 0; ++i) {
    }
    ASSERT_TRUE(decoder.seek(0));
    for (int i = 0; i < 60 * kCDMusicChunksPerSecond; ++i) decoder.decodeChunk(true, chunk.data());
}

// A damaged or mislabelled stream is read in blocks, as a good one is: libmpg123 searching through
// junk a byte at a time costs about the read calls per byte of file that decoding a good stream
// does, not one per byte, however often the looping music goes through it. Counted in read calls,
// so the machine's speed does not matter.
TEST(MpegStream, ADamagedStreamIsReadInBlocks) {
    if (!threadReads().counted)
        GTEST_SKIP() << "this kernel does not count a thread's reads (/proc/thread-self/io)";
    const std::string mp3 = resourceBytes("sounds/camp.mp3");
    const std::string slow = fixture("id3-then-ogg-pages.mp3");
    ASSERT_GT(slow.size(), 20000u);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"good.mp3", mp3.substr(0, 200000)},
        {"id3-then-ogg-pages.mp3", slow},  // found by the fuzzer: seconds per run
        {"then-letters.mp3", mp3.substr(0, 100000) + std::string(100000, 'A')},
        {"then-random.mp3", mp3.substr(0, 100000) + randomBytes(100000, 1)},
        {"random-middle.mp3", mp3.substr(0, 60000) + randomBytes(20000, 2) + mp3.substr(80000, 120000)},
    };
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    unsigned long long goodCalls = 0;
    double goodCallsPerByte = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / c.name;
        writeBytes(path, c.bytes);
        const Reads before = threadReads();
        testing::internal::CaptureStdout();
        decodeAsEffectAndMusic(path);
        testing::internal::GetCapturedStdout();
        const Reads after = threadReads();
        const unsigned long long calls = after.calls - before.calls;
        const double bytes = double(after.bytes - before.bytes);
        if (goodCalls == 0) {
            goodCalls = calls;
            goodCallsPerByte = double(calls) / bytes;
        }
        // A short file read whole at every pass of its loop costs a few more calls per byte.
        EXPECT_LE(calls, 2 * goodCallsPerByte * bytes + 8) << bytes << " bytes read";
    }
    // The good stream itself is read in blocks.
    EXPECT_LE(goodCalls, 100u);
}

// An undamaged stream decodes to exactly the samples libmpg123 gives reading the file itself, as an
// effect and as music, from a file and from memory: a constant and a variable bit rate, files
// joined at the same and at another rate, a free-format stream (no bit rate in its headers).
TEST(MpegStream, AnUndamagedStreamDecodesAsLibmpg123DecodesIt) {
    for (const char* name : {"cbr-6s.mp3", "vbr-no-length.mp3", "joined.mp3", "joined-rates.mp3",
                             "sweep-10s.mp3", "free-1s.mp3"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(TARRA_FIXTURES_DIR) + "/audio/" + name;
        const std::vector<short> library = tarra_test::libraryDecode(path);
        ASSERT_GT(library.size(), 40000u);
        const tarra_test::Heard heard = tarra_test::hear(path);
        EXPECT_EQ(heard.log, "");
        EXPECT_TRUE(heard.effect == library) << heard.effect.size() << " samples, not " << library.size();
        EXPECT_TRUE(heard.music == library) << heard.music.size() << " samples, not " << library.size();

        const std::string bytes = fixture(name);
        SF_INFO info{};
        SNDFILE* file = cdOpenSoundData(bytes.data(), bytes.size(), &info, nullptr);
        ASSERT_NE(file, nullptr);
        std::vector<short> fromMemory(library.size() + 4096);
        sf_count_t frames = 0;
        for (sf_count_t got = 1; got > 0; frames += got) {
            const sf_count_t room = static_cast<sf_count_t>(fromMemory.size()) / info.channels - frames;
            got = sf_readf_short(file, fromMemory.data() + frames * info.channels,
                                 std::min<sf_count_t>(room, 4096));
        }
        cdCloseSoundFile(file);
        fromMemory.resize(static_cast<size_t>(frames * info.channels));
        EXPECT_TRUE(fromMemory == library) << "from memory";
    }
}

// A file whose first frame tells nothing of its length plays to its real end as an effect and
// as music, from a file and from memory, without a line, and a scan of it measures that length: a
// variable bit rate file without a length header (its length guessed from the first frame: about
// 1 s of 8), and two files joined (the first one's header tells 2 s of 5), the second at the same
// or another rate. The player's duration is the header's until its measure of the length ends.
TEST(MpegStream, AStreamPlaysToItsRealEndWhateverItsFirstFrameSays) {
    tarra_test::LoopbackAudio loopback;
    const struct {
        const char* name;
        double seconds;       // as the sound was made, before the encoder's padding
        double lastSoundRms;  // of its last half second
    } cases[] = {
        {"vbr-no-length.mp3", 8.0, 4000}, {"joined.mp3", 5.0, 7000}, {"joined-rates.mp3", 5.0, 7000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string(TARRA_FIXTURES_DIR) + "/audio/" + c.name;
        const std::vector<short> real = tarra_test::libraryDecode(path);
        ASSERT_NEAR(real.size() / 22050.0, c.seconds, 0.15);
        const auto end = static_cast<size_t>(c.seconds * 22050);
        ASSERT_GT(rms(real, end - 11025, end), c.lastSoundRms);

        // As an effect: the whole sound in its buffer.
        uint32_t size = 0;
        ALenum format = 0;
        int frequency = 0;
        testing::internal::CaptureStdout();
        short* effect = static_cast<short*>(readSoundFile(path.c_str(), &size, &format, &frequency));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(format, AL_FORMAT_MONO16);
        EXPECT_EQ(size / 2, real.size());
        EXPECT_GT(rms(std::vector<short>(effect, effect + size / 2), end - 11025, end), c.lastSoundRms);
        std::free(effect);

        // As music: decoded a chunk at a time until the decoder ends it.
        SF_INFO info{};
        SNDFILE* file = cdOpenSoundFile(path.c_str(), &info, nullptr);
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(cdSoundLengthIsExact(file, info));
        const std::unique_ptr<CDSoundLengthScan> scan = cdSoundLengthScan(file);
        ASSERT_NE(scan, nullptr);
        const std::atomic<bool> cancel{false};
        EXPECT_EQ(scan->measure(cancel), static_cast<sf_count_t>(real.size()));
        CDMusicDecoder decoder(file, info, path);
        std::vector<short> chunk(cdMusicChunkSamples(info));
        std::vector<short> music;
        testing::internal::CaptureStdout();
        for (sf_count_t got = 1; got > 0 && music.size() < 2 * real.size();) {
            got = decoder.decodeChunk(false, chunk.data());
            music.insert(music.end(), chunk.begin(), chunk.begin() + got);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(music.size(), real.size());
        EXPECT_GT(rms(music, end - 11025, end), c.lastSoundRms);

        // As a player, from the file and from memory: the header's length once the file is open,
        // while the measure of its length stands in a read, then the real length.
        const std::string bytes = tarra_test::fileBytes(path);
        for (bool fromMemory : {false, true}) {
            SCOPED_TRACE(fromMemory ? "from memory" : "from the file");
            AVAudioPlayer player;
            {
                tarra_test::MusicReadHold hold(0, tarra_test::MusicReadHold::Reads::LengthScan);
                if (fromMemory) {
                    player.initWithData(bytes.data(), bytes.size());
                } else {
                    player.initWithContentsOfURL(path);
                }
                ASSERT_TRUE(hold.waitUntilHeld()) << "the length was never measured";
                EXPECT_DOUBLE_EQ(player.duration(), info.frames / 22050.0);
            }
            EXPECT_TRUE(tarra_test::pollUntil([&] { return player.duration() == real.size() / 22050.0; }))
                << player.duration();
        }
    }
}

// Junk in the middle of a stream, however long, is searched through: the sound after it plays, as
// an effect and as music, and the length told when the file opens counts it. Spliced into the
// middle of a frame of 6 s of a tone at a constant 128 kbit/s; random bytes hold false frame
// headers, whose frames decode as a little noise.
TEST(MpegStream, TheSoundAfterJunkPlaysAndCountsInItsLength) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string mp3 = fixture("cbr-6s.mp3");
    const size_t middle = mp3.size() / 2;
    const struct {
        const char* name;
        std::string junk;
        double extraSeconds;  // at most, for the frames found in the junk
    } cases[] = {
        {"2 KiB of letters", std::string(2048, 'A'), 0.0},
        {"2 KiB of random bytes", randomBytes(2048, 4), 0.1},
        {"64 KiB of zeros", std::string(65536, '\0'), 0.0},
        {"1 MiB of letters", std::string(1 << 20, 'A'), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "damaged.mp3";
        writeBytes(path, mp3.substr(0, middle) + c.junk + mp3.substr(middle));
        testing::internal::CaptureStdout();
        uint32_t size = 0;
        ALenum format = 0;
        int frequency = 0;
        short* effect = static_cast<short*>(readSoundFile(path.c_str(), &size, &format, &frequency));
        std::vector<short> heard;
        if (effect) heard.assign(effect, effect + size / 2);
        std::free(effect);

        SF_INFO info{};
        std::vector<short> music;
        if (SNDFILE* file = cdOpenSoundFile(path.c_str(), &info, nullptr)) {
            CDMusicDecoder decoder(file, info, path);
            std::vector<short> chunk(cdMusicChunkSamples(info));
            for (sf_count_t got = 1; got > 0 && music.size() < 2 * heard.size();) {
                got = decoder.decodeChunk(false, chunk.data());
                music.insert(music.end(), chunk.begin(), chunk.begin() + got);
            }
        }
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_EQ(format, AL_FORMAT_MONO16) << log;
        // A frame or two around the damage is lost.
        EXPECT_GT(heard.size(), 6.0 * 44100 - 2 * 1152);
        EXPECT_LE(heard.size(), (6.0 + c.extraSeconds) * 44100);
        EXPECT_GT(rms(heard, heard.size() - 22050, heard.size()), 8000)
            << "the end of the sound is not the tone";
        EXPECT_EQ(info.frames, static_cast<sf_count_t>(heard.size()));
        EXPECT_TRUE(music == heard) << "the music differs from the effect";
        EXPECT_EQ(log, "");
    }
}

// Counts what the stream pulls from its input.
class CountedInput : public CDMemoryFile {
public:
    CountedInput(const std::string& bytes, unsigned long long* pulled)
        : CDMemoryFile(bytes.data(), bytes.size()), m_pulled(pulled) {}
    sf_count_t readSome(void* out, sf_count_t count) override {
        const sf_count_t n = CDMemoryFile::readSome(out, count);
        *m_pulled += static_cast<unsigned long long>(n);
        return n;
    }

private:
    unsigned long long* m_pulled;
};

// Once the stream has ended, in junk or at the end of the file, reading again pulls nothing more
// until a seek; a second pass costs what the first did. Junk alone is looked through once.
TEST(MpegStream, AnEndedStreamIsNotSearchedAgain) {
    const std::string mp3 = resourceBytes("sounds/camp.mp3");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"whole", mp3.substr(0, 50000)},
        {"then letters", mp3.substr(0, 50000) + std::string(50000, 'A')},
        {"then random", mp3.substr(0, 50000) + randomBytes(50000, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned long long pulled = 0;
        CDMpegStream stream(std::make_unique<CountedInput>(c.bytes, &pulled));
        SF_INFO info{};
        ASSERT_TRUE(stream.open(&info, nullptr));
        std::vector<char> out(1 << 16);
        const auto readToEnd = [&] {
            sf_count_t total = 0;
            for (sf_count_t got = 1; got > 0; total += got) {
                got = stream.read(out.data(), static_cast<sf_count_t>(out.size()));
            }
            return total;
        };
        const unsigned long long atOpen = pulled;
        const sf_count_t decoded = readToEnd();
        ASSERT_GT(decoded, 0);
        const unsigned long long firstPass = pulled - atOpen;
        for (int i = 0; i < 100; ++i) EXPECT_EQ(stream.read(out.data(), 4096), 0);
        EXPECT_EQ(pulled - atOpen, firstPass) << "read again after the end";

        ASSERT_EQ(stream.seek(0, SEEK_SET), 0);
        const unsigned long long beforeSecond = pulled;
        EXPECT_EQ(readToEnd(), decoded);
        EXPECT_LE(pulled - beforeSecond, firstPass + 4096);
        EXPECT_LE(firstPass, 2 * c.bytes.size());
    }

    // The fuzzer's input holds a tag, then Ogg pages in which four headers follow one another as
    // frames would: no stream, found by one look through it.
    const std::string fuzzed = fixture("id3-then-ogg-pages.mp3");
    unsigned long long pulled = 0;
    CDMpegStream stream(std::make_unique<CountedInput>(fuzzed, &pulled));
    SF_INFO info{};
    EXPECT_FALSE(stream.open(&info, nullptr));
    EXPECT_LE(pulled, fuzzed.size());
}

}  // namespace
