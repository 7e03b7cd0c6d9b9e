// Junk in MPEG audio: what plays is the real frames, whatever the junk, and a stream never starts on
// a false frame. The sound is a 10 s sweep (441,000 frames at 44.1 kHz stereo, 128 kbit/s), the
// junk random bytes from a fixed seed, made by the test.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "LoopbackAudio.h"
#include "SoundHeard.h"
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

enum class At { Before, Middle, After };

std::string damagedSweep(At at, size_t junkBytes) {
    const std::string sweep = fixture("sweep-10s.mp3");
    const size_t cut = at == At::Before ? 0 : at == At::Middle ? sweep.size() / 2 : sweep.size();
    return sweep.substr(0, cut) + junk().substr(0, junkBytes) + sweep.substr(cut);
}

// The loudest tenth of a second of stereo samples.
double loudest(const std::vector<short>& samples) {
    double most = 0;
    for (size_t at = 0; at + 8820 <= samples.size(); at += 4410)
        most = std::max(most, rms(samples, at, at + 8820));
    return most;
}

// Junk in the sweep never plays: what plays is the sweep's frames, around the junk or after it,
// never longer than the sweep and a frame, never louder than the sweep, its last second the
// sweep's own, and without a line. Junk before the sweep either opens at its frames or is refused
// with one line. As music and as an effect alike.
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
    } cases[] = {
        {"4 KiB in the middle", At::Middle, 4 << 10},   {"1 MiB after", At::After, 1 << 20},
        {"1 MiB in the middle", At::Middle, 1 << 20},   {"16 MiB after", At::After, 16 << 20},
        {"16 MiB in the middle", At::Middle, 16 << 20}, {"64 MiB after", At::After, 64 << 20},
        {"64 MiB in the middle", At::Middle, 64 << 20}, {"1 MiB before", At::Before, 1 << 20},
        {"16 MiB before", At::Before, 16 << 20},        {"64 MiB before", At::Before, 64 << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "damaged.mp3";
        tarra_test::writeBytes(path, damagedSweep(c.at, c.bytes));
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

}  // namespace
