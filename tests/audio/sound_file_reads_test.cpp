// Sound files on a file system whose reads come back short or fail: every reader (MPEG audio read
// in blocks, the files libsndfile reads itself, and what libsndfile reads through its virtual I/O)
// reads on to the end of the file, and a read that fails ends the sound where it failed, said once.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "LoopbackAudio.h"
#include "ShortReads.h"
#include "SoundHeard.h"
#include "linux/CDMemoryFile.h"
#include "linux/CDMpegStream.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDSoundFileReader.h"
#include "linux/CDVirtualFile.h"

using namespace tarra;
using tarra_test::hear;
using tarra_test::Heard;
using tarra_test::ShortReads;

namespace {

std::string fixture(const char* name) {
    return tarra_test::fileBytes(std::string(TARRA_FIXTURES_DIR) + "/audio/" + name);
}

// Writes 16-bit samples of a tone in the given libsndfile format.
void writeTone(const std::string& path, int format, int frames) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    const std::vector<int16_t> pcm = tarra_test::sineTone(frames);
    sf_writef_short(file, pcm.data(), frames);
    sf_close(file);
}

// Reads cut to a few bytes, to an odd size, to the 32 KiB of the report, and interrupted by
// signals: the MPEG audio found by its first frame and the one found by its name are read in
// blocks, the WAV (read as stored) and the CAF (converted) by libsndfile. Each file spans more than
// one block.
TEST(SoundFileReads, ReadsThatComeBackShortStillGiveTheWholeSound) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string mp3 = fixture("cbr-6s.mp3");
    const std::string id3 = std::string("ID3\x04\0\0\0\0\0\x10", 10) + std::string(16, '\0');
    tarra_test::writeBytes(folder / "tone.mp3", mp3);
    tarra_test::writeBytes(folder / "after-junk.mp3", id3 + std::string(3000, 'A') + mp3);
    writeTone(folder / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100);
    writeTone(folder / "tone.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 44100);
    const struct {
        const char* name;
        ShortReads::Rules rules;
    } reads[] = {
        {"at most 100 bytes", {100, false}},
        {"at most 4093 bytes", {4093, false}},
        {"at most 32 KiB", {32 * 1024, false}},
        {"at most 4093 bytes, every other one interrupted", {4093, true}},
    };
    for (const char* name : {"tone.mp3", "after-junk.mp3", "tone.wav", "tone.caf"}) {
        const std::string path = folder / name;
        const Heard whole = hear(path);
        ASSERT_GT(whole.effect.size(), 40000u) << name << whole.log;
        ASSERT_EQ(whole.music.size(), whole.effect.size()) << name;
        for (const auto& r : reads) {
            SCOPED_TRACE(std::string(name) + ", " + r.name);
            Heard heard;
            {
                const ShortReads shortReads(path, r.rules);
                heard = hear(path);
                ASSERT_GT(shortReads.reads(), 2u) << "the reads were not cut";
            }
            EXPECT_EQ(heard.info.frames, whole.info.frames);
            EXPECT_EQ(heard.effect.size(), whole.effect.size());
            EXPECT_TRUE(heard.effect == whole.effect) << "the effect differs";
            EXPECT_EQ(heard.music.size(), whole.music.size());
            EXPECT_TRUE(heard.music == whole.music) << "the music differs";
            EXPECT_EQ(heard.log, "");
        }
    }
}

// A read that fails while the music plays (the file read whole when it opened) ends the sound
// where it failed, and says so once however often the sound comes back there as it loops.
TEST(SoundFileReads, AReadThatFailsEndsTheSoundThereWithOneLine) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder / "tone.mp3";
    tarra_test::writeBytes(path, fixture("cbr-6s.mp3"));
    SF_INFO info{};
    SNDFILE* file = cdOpenSoundFile(path.c_str(), &info, nullptr);
    ASSERT_NE(file, nullptr);
    CDMusicDecoder decoder(file, info, path);
    std::vector<short> chunk(cdMusicChunkSamples(info));

    testing::internal::CaptureStdout();
    sf_count_t frames = 0;
    sf_count_t looped = 0;
    {
        // Unreadable from byte 72,000: 128 kbit/s, so about 4.5 s in.
        const ShortReads failing(path, {1 << 20, false, 72000});
        for (sf_count_t got = 1; got > 0; frames += got) got = decoder.decodeChunk(false, chunk.data());
        EXPECT_TRUE(decoder.seek(0));
        for (int i = 0; i < 40; ++i) looped += decoder.decodeChunk(true, chunk.data());
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_GT(frames, 4 * 44100);
    EXPECT_LT(frames, info.frames - 44100);
    EXPECT_EQ(looped, 40 * decoder.chunkFrames()) << "the part before the failure loops";
    EXPECT_EQ(tarra_test::occurrences(log, "\n"), 1u) << log;
    EXPECT_EQ(tarra_test::occurrences(log, "music " + path + " ends at "), 1u) << log;
    EXPECT_EQ(tarra_test::occurrences(log, ": cannot read the file at byte 72000: Input/output error\n"), 1u)
        << log;
}

// A read that fails ends the sound only where it fails, and is named as what it is: MPEG audio
// whose start cannot be read and a WAV or CAF whose header cannot be read are refused with that
// reason, not as something that is not a sound; the sweep as MP3, a WAV and an Ogg file play up to
// bytes that cannot be read, and the sweep plays whole when they lie inside a tag before its frames
// or between them, which no reader needs. A sound that ends at a failure says so in one line, as
// music and as an effect, with the byte that could not be read.
TEST(SoundFileReads, AReadThatFailsFailsOnlyWhereItFails) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string sweep = fixture("sweep-10s.mp3");
    const std::string tag = tarra_test::id3v2Tag(1 << 20, '\x7f');
    // libsndfile asks for ever for a CAF chunk whose size cannot be read.
    writeTone(folder / "made.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 88200);
    const std::string caf = tarra_test::fileBytes(folder / "made.caf");
    const auto cafChunkSize = static_cast<off_t>(caf.find("data") + 4);
    enum class Expect { Refused, Whole, UpToTheFailure };
    const struct {
        const char* name;
        std::string bytes;
        off_t failAt;
        off_t failUntil;
        Expect expect;
    } cases[] = {
        {"sweep.mp3", sweep, 80000, -1, Expect::UpToTheFailure},
        {"sweep.mp3", sweep, 0, -1, Expect::Refused},
        {"tagged.mp3", tag + sweep, 4096, 8192, Expect::Whole},
        {"tagged.mp3", tag + sweep, 512 << 10, (512 << 10) + 4096, Expect::Whole},
        {"tag-between.mp3", sweep + tag + sweep, off_t(sweep.size()) + 100, off_t(sweep.size()) + 4196,
         Expect::Whole},
        {"tone.wav", tarra_test::wavFile(tarra_test::sineTone(44100)), 20, -1, Expect::Refused},
        {"tone.wav", tarra_test::wavFile(tarra_test::sineTone(44100)), 44100, -1, Expect::UpToTheFailure},
        {"sweep.ogg", fixture("sweep-10s.ogg"), 15000, -1, Expect::UpToTheFailure},
        {"tone.caf", caf, cafChunkSize, -1, Expect::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " unreadable from byte " + std::to_string(c.failAt));
        const std::string path = folder / c.name;
        tarra_test::writeBytes(path, c.bytes);
        const Heard whole = hear(path);
        ASSERT_TRUE(whole.opened) << whole.log;
        Heard heard;
        std::string failure;
        {
            const ShortReads failing(path, {1 << 20, false, c.failAt, c.failUntil});
            heard = hear(path);
            SF_INFO info{};
            cdCloseSoundFile(cdOpenSoundFile(path.c_str(), &info, &failure));
        }
        const std::string why =
            "cannot read the file at byte " + std::to_string(c.failAt) + ": Input/output error";
        if (c.expect == Expect::Refused) {
            EXPECT_FALSE(heard.opened);
            EXPECT_TRUE(heard.effect.empty());
            EXPECT_EQ(failure, why);
            EXPECT_EQ(heard.log, "Tarra: cannot load sound " + path + ": " + why + "\n");
        } else if (c.expect == Expect::Whole) {
            EXPECT_EQ(heard.frames(), whole.frames());
            EXPECT_TRUE(heard.music == whole.music);
            EXPECT_TRUE(heard.effect == whole.effect);
            EXPECT_EQ(heard.log, "");
        } else {
            ASSERT_TRUE(heard.opened) << heard.log;
            EXPECT_GT(heard.frames(), whole.frames() / 10);
            EXPECT_LT(heard.frames(), whole.frames() * 2 / 3);
            EXPECT_TRUE(heard.effect == heard.music) << "the effect differs from the music";
            EXPECT_EQ(tarra_test::occurrences(heard.log, "\n"), 2u) << heard.log;
            for (const char* kind : {"sound ", "music "}) {
                EXPECT_EQ(tarra_test::occurrences(heard.log, kind + path + " ends at "), 1u) << heard.log;
            }
            EXPECT_EQ(tarra_test::occurrences(heard.log, ": " + why + "\n"), 2u) << heard.log;
        }
    }
}

// Hands out at most a few bytes per read, as a reader of a slow source may.
class TrickleFile : public CDMemoryFile {
public:
    explicit TrickleFile(const std::string& bytes) : CDMemoryFile(bytes.data(), bytes.size()) {}
    sf_count_t readSome(void* out, sf_count_t count) override {
        return CDMemoryFile::readSome(out, std::min<sf_count_t>(count, 7));
    }
};

// What libsndfile and libmpg123 read through the engine's own readers is read on to the end
// however little each read gives.
TEST(SoundFileReads, AReaderThatGivesLessThanAskedIsReadOn) {
    const std::string wav = tarra_test::wavFile(tarra_test::sineTone(20000));
    const std::string mp3 = fixture("cbr-6s.mp3");
    const auto frames = [](SNDFILE* file) {
        std::vector<short> samples(4096);
        sf_count_t total = 0;
        for (sf_count_t got = 1; got > 0; total += got) got = sf_readf_short(file, samples.data(), 4096);
        return total;
    };
    SF_INFO info{};
    std::unique_ptr<CDVirtualFile> trickle = std::make_unique<TrickleFile>(wav);
    SNDFILE* file = CDVirtualFile::open(trickle, &info);
    ASSERT_NE(file, nullptr) << "libsndfile";
    EXPECT_EQ(info.frames, 20000);
    EXPECT_EQ(frames(file), 20000) << "libsndfile";
    CDVirtualFile::close(file);

    auto stream = std::make_unique<CDMpegStream>(std::make_unique<TrickleFile>(mp3));
    ASSERT_TRUE(stream->open(&info, nullptr)) << "libmpg123";
    EXPECT_EQ(info.samplerate, 44100);
    const sf_count_t length = info.frames;
    EXPECT_NEAR(static_cast<double>(length), 6.0 * 44100, 1152);
    std::unique_ptr<CDVirtualFile> source = std::move(stream);
    file = CDVirtualFile::open(source, &info);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(frames(file), length) << "libmpg123";
    CDVirtualFile::close(file);
}

// Bytes in memory that count the reads made of them while a try of an open runs.
class CountedFile : public CDMemoryFile {
public:
    explicit CountedFile(const std::string& bytes, const bool& inTry, int& readsInTry)
        : CDMemoryFile(bytes.data(), bytes.size()), m_inTry(inTry), m_readsInTry(readsInTry) {}
    sf_count_t readSome(void* out, sf_count_t count) override {
        if (m_inTry) ++m_readsInTry;
        return CDMemoryFile::readSome(out, count);
    }

private:
    const bool& m_inTry;
    int& m_readsInTry;
};

// libsndfile's open is made in tries that read nothing of the file (the lock every open takes is
// held across each): whatever the format, and where libsndfile reads far into the file at open (an
// Ogg file's last pages, a WAV's tags after its sound), the file opens as libsndfile opens it by
// its path and reads whole after the open; a file libsndfile refuses is refused with its reason.
TEST(SoundFileReads, AnOpenReadsNothingOfItsFileWhileItTries) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    writeTone(folder / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 88200);
    writeTone(folder / "tone.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 88200);
    writeTone(folder / "tone.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 88200);
    writeTone(folder / "tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 88200);
    {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open((folder / "tagged.wav").c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        const std::vector<int16_t> pcm = tarra_test::sineTone(88200);
        sf_writef_short(file, pcm.data(), 88200);
        // Written after the sound, where libsndfile looks for it at open.
        sf_set_string(file, SF_STR_TITLE, "a title past the sound");
        sf_close(file);
    }
    tarra_test::writeBytes(folder / "sweep.ogg", fixture("sweep-10s.ogg"));
    tarra_test::writeBytes(folder / "text.wav", "RIFF, then nothing that is sound");
    for (const char* name :
         {"tone.wav", "tone.caf", "tone.aiff", "tone.flac", "tagged.wav", "sweep.ogg", "text.wav"}) {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        SF_INFO told{};
        SNDFILE* byPath = sf_open(path.c_str(), SFM_READ, &told);
        const int toldError = sf_error(nullptr);
        if (byPath) sf_close(byPath);
        const std::string bytes = tarra_test::fileBytes(path);
        bool inTry = false;
        int readsInTry = 0;
        int tries = 0;
        std::unique_ptr<CDVirtualFile> source = std::make_unique<CountedFile>(bytes, inTry, readsInTry);
        SF_INFO info{};
        int error = SF_ERR_NO_ERROR;
        SNDFILE* file = CDVirtualFile::open(source, &info, [&](const std::function<SNDFILE*()>& open) {
            ++tries;
            inTry = true;
            SNDFILE* opened = open();
            error = opened ? SF_ERR_NO_ERROR : sf_error(nullptr);
            inTry = false;
            return opened;
        });
        EXPECT_EQ(readsInTry, 0);
        EXPECT_LE(tries, 4);
        EXPECT_EQ(file != nullptr, byPath != nullptr);
        if (!file) {
            EXPECT_EQ(error, toldError);
            EXPECT_NE(source, nullptr) << "the source of a refused file goes back to the caller";
            continue;
        }
        EXPECT_EQ(info.format, told.format);
        EXPECT_EQ(info.frames, told.frames);
        EXPECT_EQ(info.samplerate, told.samplerate);
        std::vector<short> samples(static_cast<size_t>(4096 * info.channels));
        sf_count_t frames = 0;
        for (sf_count_t got = 1; got > 0; frames += got) got = sf_readf_short(file, samples.data(), 4096);
        EXPECT_EQ(frames, told.frames);
        CDVirtualFile::close(file);
    }
}

}  // namespace
