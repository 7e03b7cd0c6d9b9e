// MPEG audio through the engine's own libmpg123 stream: what a damaged or mislabelled stream costs
// to read.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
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

// The read calls this thread has made, and the bytes they read, as the kernel counts them.
struct Reads {
    unsigned long long calls = 0;
    unsigned long long bytes = 0;
};

Reads threadReads() {
    Reads reads;
    std::ifstream in("/proc/thread-self/io");
    std::string key;
    unsigned long long value = 0;
    while (in >> key >> value) {
        if (key == "syscr:") reads.calls = value;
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
