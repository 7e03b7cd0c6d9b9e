// MPEG audio through the engine's own libmpg123 stream: the length of a file whose first frame
// does not tell it, and what a damaged or mislabelled stream costs to read.
#include <gtest/gtest.h>
#include <mpg123.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "LoopbackAudio.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDMemoryFile.h"
#include "linux/CDMpegStream.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDSoundFileReader.h"

using namespace tarra;
using tarra_test::randomBytes;
using tarra_test::resourceBytes;
using tarra_test::tempPath;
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
    CDMusicDecoder decoder(file, info);
    std::vector<short> chunk(cdMusicChunkSamples(info));
    for (int i = 0; i < 10000 && decoder.decodeChunk(false, chunk.data()) > 0; ++i) {
    }
    ASSERT_TRUE(decoder.seek(0));
    for (int i = 0; i < 60 * kCDMusicChunksPerSecond; ++i) decoder.decodeChunk(true, chunk.data());
}

// A damaged or mislabelled stream costs the reads a good one of its size does: the file is read
// in blocks, not a byte per call as libmpg123 searches for a frame, and a stream that ran into
// junk is not searched again at every read. Counted in read calls, so the machine's speed does
// not matter.
TEST(MpegStream, ADamagedStreamCostsTheReadsOfAGoodOne) {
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
    unsigned long long goodCalls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath(c.name);
        writeBytes(path, c.bytes);
        const Reads before = threadReads();
        decodeAsEffectAndMusic(path);
        const Reads after = threadReads();
        std::remove(path.c_str());
        const unsigned long long calls = after.calls - before.calls;
        if (goodCalls == 0) goodCalls = calls;
        EXPECT_LE(calls, goodCalls + 8) << (after.bytes - before.bytes) << " bytes read";
    }
    // The good stream itself is read in blocks.
    EXPECT_LE(goodCalls, 100u);
}

// The frames libmpg123 gives reading the file to its end, and their samples (mono).
std::vector<short> decodeToTheEnd(const std::string& path) {
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(handle);
    mpg123_format(handle, 22050, MPG123_MONO, MPG123_ENC_SIGNED_16);
    std::vector<short> samples;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK) {
        short block[4096];
        size_t got = 0;
        int result = MPG123_OK;
        do {
            result = mpg123_read(handle, block, sizeof(block), &got);
            samples.insert(samples.end(), block, block + got / sizeof(short));
        } while (result == MPG123_OK || result == MPG123_NEW_FORMAT);
    }
    mpg123_delete(handle);
    return samples;
}

// Root mean square of samples [first, last).
double rms(const std::vector<short>& samples, size_t first, size_t last) {
    double sum = 0;
    for (size_t i = first; i < last && i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
}

// A file whose first frame tells nothing of its length plays to its real end as an effect and
// as music, from a file and from memory, and its duration says so: a variable bit rate file
// without a length header (its length guessed from the first frame: about 1 s of 8), and two files
// joined (the first one's header tells 2 s of 5), the second at the same or another rate.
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
        const std::vector<short> real = decodeToTheEnd(path);
        ASSERT_NEAR(real.size() / 22050.0, c.seconds, 0.15);
        const auto end = static_cast<size_t>(c.seconds * 22050);
        ASSERT_GT(rms(real, end - 11025, end), c.lastSoundRms);

        // As an effect: the whole sound in its buffer.
        uint32_t size = 0;
        ALenum format = 0;
        int frequency = 0;
        short* effect = static_cast<short*>(readSoundFile(path.c_str(), &size, &format, &frequency));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(format, AL_FORMAT_MONO16);
        EXPECT_EQ(size / 2, real.size());
        EXPECT_GT(rms(std::vector<short>(effect, effect + size / 2), end - 11025, end), c.lastSoundRms);
        std::free(effect);

        // As music: decoded a chunk at a time until the decoder ends it.
        SF_INFO info{};
        SNDFILE* file = cdOpenSoundFile(path.c_str(), &info, nullptr);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(info.frames, static_cast<sf_count_t>(real.size()));
        CDMusicDecoder decoder(file, info);
        std::vector<short> chunk(cdMusicChunkSamples(info));
        std::vector<short> music;
        for (sf_count_t got = 1; got > 0 && music.size() < 2 * real.size();) {
            got = decoder.decodeChunk(false, chunk.data());
            music.insert(music.end(), chunk.begin(), chunk.begin() + got);
        }
        EXPECT_EQ(music.size(), real.size());
        EXPECT_GT(rms(music, end - 11025, end), c.lastSoundRms);

        AVAudioPlayer fromFile;
        fromFile.initWithContentsOfURL(path);
        EXPECT_DOUBLE_EQ(fromFile.duration(), real.size() / 22050.0);
        const std::string bytes = tarra_test::fileBytes(path);
        AVAudioPlayer fromMemory;
        fromMemory.initWithData(bytes.data(), bytes.size());
        EXPECT_DOUBLE_EQ(fromMemory.duration(), real.size() / 22050.0);
    }
}

// Counts what the stream pulls from its input.
class CountedInput : public CDMemoryFile {
public:
    CountedInput(const std::string& bytes, unsigned long long* pulled)
        : CDMemoryFile(bytes.data(), bytes.size()), m_pulled(pulled) {}
    sf_count_t read(void* out, sf_count_t count) override {
        const sf_count_t n = CDMemoryFile::read(out, count);
        *m_pulled += static_cast<unsigned long long>(n);
        return n;
    }

private:
    unsigned long long* m_pulled;
};

// Once the stream has ended, in junk or at the end of the file, reading again pulls nothing more
// until a seek; a second pass costs what the first did.
TEST(MpegStream, AnEndedStreamIsNotSearchedAgain) {
    const std::string mp3 = resourceBytes("sounds/camp.mp3");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"whole", mp3.substr(0, 50000)},
        {"then letters", mp3.substr(0, 50000) + std::string(50000, 'A')},
        {"then random", mp3.substr(0, 50000) + randomBytes(50000, 3)},
        {"fuzzer's input", fixture("id3-then-ogg-pages.mp3")},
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
}

}  // namespace
