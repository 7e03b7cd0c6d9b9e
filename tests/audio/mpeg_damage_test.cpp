// Junk in MPEG audio: what plays is the real frames, whatever the junk; a stream never starts on a
// false frame; opening reads only the start of the file; and the length measured apart from the
// file that plays is what its decoder gives. The sound is a 10 s sweep (441,000 frames at 44.1 kHz
// stereo, 128 kbit/s), the junk random bytes from a fixed seed, made by the test.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestFiles.h"
#include "LoopbackAudio.h"
#include "ShortReads.h"
#include "SoundHeard.h"
#include "linux/CDMemoryFile.h"
#include "linux/CDMpegFrameFinder.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDSoundFileReader.h"

using namespace tarra;
using tarra_test::hear;
using tarra_test::rms;

namespace {

constexpr sf_count_t kSweepFrames = 441000;
constexpr sf_count_t kMpegFrame = 1152;

std::string fixture(const char* name) {
    return tarra_test::fileBytes(std::string(TARRA_FIXTURES_DIR) + "/audio/" + name);
}

// 64 MiB of random bytes, made once for the test program; shorter junk is its start. Put before the
// sweep, libmpg123 alone takes a false layer II frame in them for the start of a stream.
const std::string& junk() {
    static const std::string bytes = tarra_test::randomBytes(64 << 20, 2);
    return bytes;
}

// Junk as damage may leave it where much of it is 0xFF, the byte a frame header starts with:
// random bytes of which each is 0xFF at odds of quarters/4, and the bytes of a frame header at
// odds far beyond those of random bytes.
std::string junkOfFF(size_t size, int quarters) {
    std::string bytes = tarra_test::randomBytes(size, 3);
    const std::string odds = tarra_test::randomBytes(size, 4);
    for (size_t i = 0; i < size; ++i) {
        if ((odds[i] & 3) < quarters) bytes[i] = '\xff';
    }
    return bytes;
}

enum class At { Before, Middle, After };

std::string damagedSweep(At at, const std::string& junkBytes) {
    const std::string sweep = fixture("sweep-10s.mp3");
    const size_t cut = at == At::Before ? 0 : at == At::Middle ? sweep.size() / 2 : sweep.size();
    return sweep.substr(0, cut) + junkBytes + sweep.substr(cut);
}

std::string damagedSweep(At at, size_t junkBytes) { return damagedSweep(at, junk().substr(0, junkBytes)); }

// The loudest tenth of a second of stereo samples.
double loudest(const std::vector<short>& samples) {
    double most = 0;
    for (size_t at = 0; at + 8820 <= samples.size(); at += 4410)
        most = std::max(most, rms(samples, at, at + 8820));
    return most;
}

// Junk in the sweep never plays: what plays is the sweep's frames, around the junk or after it,
// never longer than the sweep and a frame, never louder than the sweep, its last second the
// sweep's own, and without a line: random junk, and junk dense in 0xFF. Junk before the sweep
// either opens at its frames or is refused with one line. As music and as an effect alike.
TEST(MpegDamage, JunkNeverPlaysAsNoise) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string clean = folder / "sweep.mp3";
    tarra_test::writeBytes(clean, fixture("sweep-10s.mp3"));
    const tarra_test::Heard sweep = hear(clean);
    ASSERT_EQ(sweep.frames(), static_cast<size_t>(kSweepFrames)) << sweep.log;
    const double sweepTail = rms(sweep.music, sweep.music.size() - 88200, sweep.music.size());
    const double sweepLoudest = loudest(sweep.music);
    const struct {
        const char* name;
        At at;
        size_t bytes;
        int ffQuarters;  // 0: random bytes
    } cases[] = {
        {"4 KiB in the middle", At::Middle, 4 << 10, 0},
        {"1 MiB after", At::After, 1 << 20, 0},
        {"1 MiB in the middle", At::Middle, 1 << 20, 0},
        {"16 MiB after", At::After, 16 << 20, 0},
        {"16 MiB in the middle", At::Middle, 16 << 20, 0},
        {"64 MiB after", At::After, 64 << 20, 0},
        {"64 MiB in the middle", At::Middle, 64 << 20, 0},
        {"1 MiB before", At::Before, 1 << 20, 0},
        {"16 MiB before", At::Before, 16 << 20, 0},
        {"64 MiB before", At::Before, 64 << 20, 0},
        {"1 MiB, half 0xFF, after", At::After, 1 << 20, 2},
        {"4 MiB, half 0xFF, in the middle", At::Middle, 4 << 20, 2},
        {"4 MiB, three quarters 0xFF, before", At::Before, 4 << 20, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "damaged.mp3";
        tarra_test::writeBytes(path, c.ffQuarters == 0 ? damagedSweep(c.at, c.bytes)
                                                       : damagedSweep(c.at, junkOfFF(c.bytes, c.ffQuarters)));
        const tarra_test::Heard heard = hear(path);
        std::remove(path.c_str());
        if (!heard.opened && c.at == At::Before && c.bytes == (64u << 20)) {
            EXPECT_TRUE(heard.effect.empty());
            EXPECT_EQ(tarra_test::occurrences(heard.log, "no frame found"), 1u) << heard.log;
            continue;
        }
        ASSERT_TRUE(heard.opened) << heard.log;
        EXPECT_EQ(heard.info.samplerate, 44100);
        EXPECT_EQ(heard.info.channels, 2);
        // A frame may be lost where the junk cuts one, and the frame it cuts plays.
        EXPECT_LE(heard.frames(), static_cast<size_t>(kSweepFrames + kMpegFrame));
        EXPECT_GE(heard.frames(),
                  static_cast<size_t>(c.at == At::Middle ? kSweepFrames - 2 * kMpegFrame : kSweepFrames));
        EXPECT_NEAR(rms(heard.music, heard.music.size() - 88200, heard.music.size()), sweepTail,
                    sweepTail / 20);
        EXPECT_LE(loudest(heard.music), sweepLoudest * 1.05);
        EXPECT_TRUE(heard.effect == heard.music) << "the effect differs from the music";
        EXPECT_EQ(heard.log, "");
    }
}

// A free-format stream (no bit rate in its headers: each frame's length is the distance to the
// next header like it) goes on after junk in its middle, as a stream with a bit rate does.
TEST(MpegDamage, AFreeFormatStreamGoesOnAfterJunk) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string clean = folder / "free.mp3";
    const std::string sound = fixture("free-1s.mp3");
    tarra_test::writeBytes(clean, sound);
    const tarra_test::Heard whole = hear(clean);
    ASSERT_TRUE(whole.opened) << whole.log;
    for (const int ffQuarters : {0, 2}) {
        SCOPED_TRACE(ffQuarters ? "junk half 0xFF" : "random junk");
        const std::string path = folder / "damaged.mp3";
        const std::string junkBytes = ffQuarters ? junkOfFF(4 << 10, ffQuarters) : junk().substr(0, 4 << 10);
        tarra_test::writeBytes(
            path, sound.substr(0, sound.size() / 2) + junkBytes + sound.substr(sound.size() / 2));
        const tarra_test::Heard heard = hear(path);
        std::remove(path.c_str());
        ASSERT_TRUE(heard.opened) << heard.log;
        EXPECT_LE(heard.frames(), whole.frames() + kMpegFrame);
        EXPECT_GE(heard.frames(), whole.frames() - 2 * kMpegFrame) << heard.log;
    }
}

// Opening a stream reads what it needs to start, not the rest of the file nor its end: 16 MiB of
// junk after the sweep, and a 1 MiB ID3v2 tag before it, of which only the header is read. The
// length told is the sweep's header's.
TEST(MpegDamage, OpeningReadsOnlyTheStartOfTheFile) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string sweep = fixture("sweep-10s.mp3");
    // The tag holds random bytes: false frames that are never looked at.
    std::string tag = tarra_test::id3v2Tag(1 << 20, 0);
    tag.replace(10, tag.size() - 10, junk().substr(0, tag.size() - 10));
    const struct {
        const char* name;
        std::string bytes;
        off_t audio;  // where the sweep starts
    } cases[] = {
        {"16 MiB of junk after", damagedSweep(At::After, 16 << 20), 0},
        {"a 1 MiB tag before", tag + sweep, 1 << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "sweep.mp3";
        tarra_test::writeBytes(path, c.bytes);
        SF_INFO info{};
        off_t furthest = 0;
        SNDFILE* file = nullptr;
        {
            const tarra_test::ShortReads counted(path, {1 << 30, false});
            file = cdOpenSoundFile(path.c_str(), &info, nullptr);
            furthest = counted.furthest();
        }
        ASSERT_NE(file, nullptr);
        cdCloseSoundFile(file);
        EXPECT_EQ(info.frames, kSweepFrames);
        EXPECT_LE(furthest, c.audio + 256 * 1024) << "read up to byte " << furthest;
    }
}

// The length measured apart from the open file, on another thread while the file is decoded, is
// the number of frames its decoder gives: junk in the middle, a file cut short of what its LAME
// header tells (whose padding libmpg123 still cuts at the start), a variable bit rate without a
// length header, files joined at another rate, from a file and from memory; and an Ogg file cut in
// half, whose length libsndfile cannot tell. A length that is exact needs no scan.
TEST(MpegDamage, TheLengthMeasuredApartIsWhatTheDecoderGives) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string sweep = fixture("sweep-10s.mp3");
    const std::string ogg = fixture("sweep-10s.ogg");
    const struct {
        const char* name;
        std::string bytes;
        bool inMemory;
    } cases[] = {
        {"junk.mp3", damagedSweep(At::Middle, 1 << 20), false},
        {"cut.mp3", sweep.substr(0, sweep.size() * 3 / 5), false},
        {"cut-in-memory.mp3", sweep.substr(0, sweep.size() * 3 / 5), true},
        {"vbr.mp3", fixture("vbr-no-length.mp3"), false},
        {"joined.mp3", fixture("joined-rates.mp3"), true},
        {"cut.ogg", ogg.substr(0, ogg.size() / 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / c.name;
        tarra_test::writeBytes(path, c.bytes);
        SF_INFO info{};
        SNDFILE* file = c.inMemory ? cdOpenSoundData(c.bytes.data(), c.bytes.size(), &info, nullptr)
                                   : cdOpenSoundFile(path.c_str(), &info, nullptr);
        ASSERT_NE(file, nullptr);
        std::unique_ptr<CDSoundLengthScan> scan = cdSoundLengthScan(file);
        ASSERT_NE(scan, nullptr);
        const std::atomic<bool> cancel{false};
        sf_count_t measured = 0;
        std::thread measuring([&] { measured = scan->measure(cancel); });
        testing::internal::CaptureStdout();
        CDMusicDecoder decoder(file, info, path);
        std::vector<short> chunk(cdMusicChunkSamples(info));
        sf_count_t frames = 0;
        for (sf_count_t got = 1; got > 0; frames += got) got = decoder.decodeChunk(false, chunk.data());
        testing::internal::GetCapturedStdout();
        measuring.join();
        EXPECT_GT(frames, 22050);
        EXPECT_EQ(measured, frames);
    }

    const std::string path = folder / "tone.wav";
    tarra_test::writeBytes(path, tarra_test::wavFile(tarra_test::sineTone(4410)));
    SF_INFO info{};
    SNDFILE* file = cdOpenSoundFile(path.c_str(), &info, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(cdSoundLengthScan(file), nullptr);
    cdCloseSoundFile(file);
}

// Counts its reads, and sets a cancel flag at the read `cancelAt`.
class CancellingInput : public CDMemoryFile {
public:
    CancellingInput(const std::string& bytes, int cancelAt, std::atomic<bool>* cancel, int* reads)
        : CDMemoryFile(bytes.data(), bytes.size()), m_cancelAt(cancelAt), m_cancel(cancel), m_reads(reads) {}
    sf_count_t readSome(void* out, sf_count_t count) override {
        if (++*m_reads == m_cancelAt) *m_cancel = true;
        return CDMemoryFile::readSome(out, count);
    }

private:
    int m_cancelAt;
    std::atomic<bool>* m_cancel;
    int* m_reads;
};

// A scan that is cancelled, before it starts or while it reads, reads no more and measures nothing.
TEST(MpegDamage, AScanThatIsCancelledStops) {
    const std::string bytes = damagedSweep(At::After, 1 << 20);
    for (int cancelAt : {0, 1, 3, 8}) {
        SCOPED_TRACE("cancelled at read " + std::to_string(cancelAt));
        std::atomic<bool> cancel{cancelAt == 0};
        int reads = 0;
        CDSoundLengthScan scan(std::make_unique<CancellingInput>(bytes, cancelAt, &cancel, &reads), true);
        EXPECT_EQ(scan.measure(cancel), -1);
        EXPECT_EQ(reads, cancelAt);
    }
    std::atomic<bool> cancel{false};
    int reads = 0;
    CDSoundLengthScan scan(std::make_unique<CancellingInput>(bytes, -1, &cancel, &reads), true);
    EXPECT_EQ(scan.measure(cancel), kSweepFrames) << "not cancelled";
}

// A stream that merely differs from its header's length (a file cut short of what its LAME header
// tells) plays what it holds without a line; once its exact length is set, a stream that ends
// short of that says so, once.
TEST(MpegDamage, OnlyAStreamShortOfAnExactLengthSaysItEndedEarly) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string sweep = fixture("sweep-10s.mp3");
    const std::string path = folder / "cut.mp3";
    tarra_test::writeBytes(path, sweep.substr(0, sweep.size() / 2));
    const struct {
        const char* name;
        sf_count_t more;  // frames past the measured length that the exact length is set to
        bool said;
    } cases[] = {{"the header's length", -1, false},
                 {"the measured length", 0, false},
                 {"a frame more", kMpegFrame, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SF_INFO info{};
        SNDFILE* file = cdOpenSoundFile(path.c_str(), &info, nullptr);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(info.frames, kSweepFrames);
        const std::atomic<bool> cancel{false};
        const sf_count_t measured = cdSoundLengthScan(file)->measure(cancel);
        ASSERT_GT(measured, 0);
        CDMusicDecoder decoder(file, info, path);
        if (c.more >= 0) decoder.setLength(measured + c.more);
        std::vector<short> chunk(cdMusicChunkSamples(info));
        testing::internal::CaptureStdout();
        sf_count_t frames = 0;
        for (sf_count_t got = 1; got > 0; frames += got) got = decoder.decodeChunk(false, chunk.data());
        ASSERT_TRUE(decoder.seek(0));
        for (int i = 0; i < 40; ++i) decoder.decodeChunk(true, chunk.data());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(frames, measured);
        if (c.said) {
            EXPECT_EQ(tarra_test::occurrences(log, "\n"), 1u) << log;
            EXPECT_EQ(tarra_test::occurrences(log, "music " + path + " ends at "), 1u) << log;
            EXPECT_EQ(tarra_test::occurrences(log, "(frame " + std::to_string(measured) + " of " +
                                                       std::to_string(measured + c.more) + ")"),
                      1u)
                << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

// A short sound whose first frame does not begin where its tags end (padding, a byte of junk)
// still opens: a stream after junk needs ten frames, or four that reach the end of the file.
TEST(MpegDamage, AShortSoundAfterPaddingOpens) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string mp3 = fixture("cbr-6s.mp3");
    // The first six frames (128 kbit/s at 44.1 kHz: 417 bytes, and one more when padded).
    size_t end = 0;
    for (int frame = 0; frame < 6; ++frame)
        end += 417 + ((static_cast<unsigned char>(mp3[end + 2]) >> 1) & 1);
    for (const std::string& before : {std::string(3, '\0'), std::string("padding")}) {
        const std::string path = folder / "short.mp3";
        tarra_test::writeBytes(path, before + mp3.substr(0, end));
        SF_INFO info{};
        std::string failure;
        SNDFILE* file = cdOpenSoundFile(path.c_str(), &info, &failure);
        ASSERT_NE(file, nullptr) << before << ": " << failure;
        EXPECT_EQ(info.samplerate, 44100);
        cdCloseSoundFile(file);
    }
}

// A file whose every frame is followed by a tag (hostile, or damaged at each frame) splits its audio
// into as many runs as it has frames: the finder keeps a bounded number of runs whatever the length
// of the file, and a reader going back before those it kept meets the same frames again.
TEST(MpegDamage, TheRunsOfFramesKeptAreBounded) {
    // MPEG 2.5 layer III at 8 kbit/s, 12 kHz, mono: 48 bytes a frame; then an empty tag.
    const std::string unit =
        std::string("\xff\xe3\x14\xc0", 4) + std::string(44, '\0') + tarra_test::id3v2Tag(10, 0);
    std::string bytes;
    const size_t units = 3 * CDMpegFrameFinder::kMostRuns;
    for (size_t i = 0; i < units; ++i) bytes += unit;
    CDMemoryFile input(bytes.data(), bytes.size());
    CDMpegFrameFinder finder(input);
    ASSERT_EQ(finder.findFirstFrame(0), CDMpegFrameFinder::Start::Found);
    size_t most = 0;
    // The start of each run of audio, walking the file from its first frame.
    const auto walk = [&] {
        std::vector<sf_count_t> starts;
        for (sf_count_t at = finder.firstFrame();;) {
            const CDMpegFrameFinder::Region region = finder.regionAt(at);
            if (region.start == region.end) break;
            if (region.audio) starts.push_back(region.start);
            most = std::max(most, finder.runsKept());
            at = region.end;
        }
        return starts;
    };
    const std::vector<sf_count_t> first = walk();
    ASSERT_EQ(first.size(), units);
    for (size_t i = 0; i < units; i += units / 7)
        EXPECT_EQ(first[i], static_cast<sf_count_t>(i * unit.size()));
    EXPECT_TRUE(walk() == first) << "going back found other frames";
    EXPECT_LE(most, CDMpegFrameFinder::kMostRuns);
}

}  // namespace
