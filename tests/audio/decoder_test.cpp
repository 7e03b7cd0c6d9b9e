#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestFiles.h"
#include "CDBufferManager.h"
#include "CDSoundEngine.h"
#include "CDUtilities.h"
#include "LoopbackAudio.h"
#include "Polling.h"
#include "SoundHeard.h"
#include "linux/CDSoundFileReader.h"

using namespace tarra;
using tarra_test::writeBytes;

namespace {

std::string resource(const char* name) {
    return std::string(std::getenv("TARRA_RESOURCE_ROOT")) + "/" + name;
}

// Writes frames of a ramp in the given libsndfile format; false when libsndfile refuses it.
bool writeSound(const std::string& path, int format, int channels, int frames) {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    std::vector<short> samples(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = short((i * 97) % 20000 - 10000);
    sf_writef_short(f, samples.data(), frames);
    sf_close(f);
    return true;
}

struct Decoded {
    void* data = nullptr;
    uint32_t size = 0;
    ALenum format = 0;
    int frequency = 0;
    std::string log;
    ~Decoded() { std::free(data); }
};

void decode(const std::string& path, Decoded& out) {
    testing::internal::CaptureStdout();
    out.data = readSoundFile(path.c_str(), &out.size, &out.format, &out.frequency);
    out.log = testing::internal::GetCapturedStdout();
}

// The game's sounds decode to their lengths, and to exactly the samples the libraries give them.
TEST(SoundFileReader, TheGamesSoundsDecodeToTheirLengths) {
    const struct {
        const char* name;
        uint32_t frames;
        ALenum format;
    } cases[] = {{"sfx/click.caf", 3528, AL_FORMAT_MONO16},
                 {"sfx/coin.caf", 19845, AL_FORMAT_MONO16},
                 {"sfx/land.caf", 6174, AL_FORMAT_MONO16},
                 {"sfx/slam.caf", 9702, AL_FORMAT_MONO16},
                 {"sfx/smash.caf", 24255, AL_FORMAT_MONO16},
                 {"sounds/camp.mp3", 3972440, AL_FORMAT_STEREO16},
                 {"sounds/adventures.mp3", 3972440, AL_FORMAT_STEREO16}};
    for (const auto& c : cases) {
        Decoded d;
        decode(resource(c.name), d);
        ASSERT_NE(d.data, nullptr) << c.name << d.log;
        EXPECT_EQ(d.format, c.format) << c.name;
        // MP3 lengths may differ by the encoder's padding, a few frames of 1152 samples.
        const double frameBytes = c.format == AL_FORMAT_STEREO16 ? 4.0 : 2.0;
        EXPECT_NEAR(d.size / frameBytes, double(c.frames), c.frames > 100000 ? 4 * 1152 : 0) << c.name;
        EXPECT_EQ(d.size % uint32_t(frameBytes), 0u) << c.name;
        EXPECT_EQ(d.frequency, 44100) << c.name;
        EXPECT_EQ(d.log, "") << c.name;  // each gives all the frames its file tells
        const std::vector<short> library = tarra_test::libraryDecode(resource(c.name));
        EXPECT_TRUE(library.size() * 2 == d.size &&
                    std::equal(library.begin(), library.end(), static_cast<const short*>(d.data)))
            << c.name << ": not the samples the libraries give";
    }
}

TEST(SoundFileReader, TheExtensionPicksTheReaderAndOnlyWhatItTakesLoads) {
    const struct {
        const char* name;
        int format;
        int channels;
        ALenum expected;  // 0: refused
        uint32_t size;
    } cases[] = {
        {"mono8.WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, AL_FORMAT_MONO8, 100},
        {"stereo16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, AL_FORMAT_STEREO16, 400},
        {"noextension", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, AL_FORMAT_MONO16, 200},
        {"bigendian.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1, 0, 0},
        {"deep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 0, 0},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 0, 0},
        {"three.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 0, 0},
        {"three.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 3, 0, 0},
        // The converting reader takes what the PCM reader refuses, as 16-bit samples.
        {"deep.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 2, AL_FORMAT_STEREO16, 400},
        {"bigendian.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1, AL_FORMAT_MONO16, 200},
        {"eight.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_S8, 1, AL_FORMAT_MONO16, 200},
        {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, AL_FORMAT_STEREO16, 400},
    };
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    for (const auto& c : cases) {
        const std::string path = folder / c.name;
        ASSERT_TRUE(writeSound(path, c.format, c.channels, 100)) << c.name;
        Decoded d;
        decode(path, d);
        if (c.expected == 0) {
            EXPECT_EQ(d.data, nullptr) << c.name;
            EXPECT_NE(d.log.find(path), std::string::npos) << c.name << ": " << d.log;
        } else {
            ASSERT_NE(d.data, nullptr) << c.name << ": " << d.log;
            EXPECT_EQ(d.format, c.expected) << c.name;
            EXPECT_EQ(d.size, c.size) << c.name;
            EXPECT_EQ(d.frequency, 22050) << c.name;
        }
    }
}

TEST(SoundFileReader, MalformedFilesFailWithALogLine) {
    std::ifstream in(resource("sfx/coin.caf"), std::ios::binary);
    const std::string caf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(caf.size(), 200u);
    std::string wrongMagic = caf;
    wrongMagic.replace(0, 4, "XXXX");
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty.caf", "", "cannot load sound"},
        {"empty.wav", "", "cannot load sound"},
        {"magic.caf", wrongMagic, "cannot load sound"},
        {"header.caf", caf.substr(0, 20), "cannot load sound"},
        {"riff.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), "cannot load sound"},
        {"missing.caf", std::string(), "cannot load sound"},
    };
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    for (const auto& c : cases) {
        const std::string path = folder / c.name;
        if (std::string(c.name) != "missing.caf") writeBytes(path, c.bytes);
        Decoded d;
        decode(path, d);
        EXPECT_EQ(d.data, nullptr) << c.name;
        EXPECT_NE(d.log.find(c.reason), std::string::npos) << c.name << ": " << d.log;
        EXPECT_NE(d.log.find(path), std::string::npos) << c.name << ": " << d.log;
    }

    // Cut in the middle of the samples: what is there loads, the rest stays silent.
    const std::string path = folder / "truncated.caf";
    writeBytes(path, caf.substr(0, caf.size() / 2));
    Decoded d;
    decode(path, d);
    if (d.data) {
        EXPECT_EQ(d.size, 19845u * 2);
        const int16_t* samples = static_cast<const int16_t*>(d.data);
        EXPECT_EQ(samples[19844], 0);
    } else {
        EXPECT_NE(d.log.find(path), std::string::npos) << d.log;
    }
}

// A file that tells more frames than it holds (a FLAC file cut short: its header tells the whole
// length) loads what it holds, the rest silent, and the line says where the sound ends.
TEST(SoundFileReader, ASoundShorterThanItsFileTellsSaysWhereItEnds) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder / "cut.flac";
    ASSERT_TRUE(writeSound(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 3 * 22050));
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(tarra_test::fileBytes(path).size() / 2)), 0);
    Decoded d;
    decode(path, d);
    ASSERT_NE(d.data, nullptr) << d.log;
    ASSERT_EQ(d.size, 3u * 22050 * 2);
    const auto* samples = static_cast<const int16_t*>(d.data);
    size_t heard = d.size / 2;
    while (heard > 0 && samples[heard - 1] == 0) --heard;
    EXPECT_GT(heard, 0u);
    EXPECT_LT(heard, 3u * 22050 - 4096);
    EXPECT_EQ(tarra_test::occurrences(d.log, "sound " + path + " ends at "), 1u) << d.log;
    EXPECT_NE(d.log.find(" of 66150)"), std::string::npos) << d.log;
}

// Sound in memory decodes to the same frames as its file, MPEG and the formats libsndfile reads
// itself alike, and seeks the same (music that loops starts over at 0).
TEST(SoundFileReader, SoundInMemoryDecodesAsItsFileDoes) {
    const auto readAll = [](SNDFILE* file, const SF_INFO& info) {
        std::vector<short> samples(static_cast<size_t>(info.frames * info.channels));
        sf_count_t done = 0;
        while (done < info.frames) {
            const sf_count_t got =
                sf_readf_short(file, samples.data() + done * info.channels, info.frames - done);
            if (got <= 0) break;
            done += got;
        }
        samples.resize(static_cast<size_t>(done * info.channels));
        return samples;
    };
    for (const char* name : {"sounds/camp.mp3", "sfx/coin.caf"}) {
        std::ifstream in(resource(name), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SF_INFO fileInfo{};
        SF_INFO dataInfo{};
        std::string failure;
        SNDFILE* file = cdOpenSoundFile(resource(name).c_str(), &fileInfo, &failure);
        ASSERT_NE(file, nullptr) << name << ": " << failure;
        SNDFILE* data = cdOpenSoundData(bytes.data(), bytes.size(), &dataInfo, &failure);
        ASSERT_NE(data, nullptr) << name << ": " << failure;
        EXPECT_EQ(dataInfo.format, fileInfo.format) << name;
        EXPECT_EQ(dataInfo.channels, fileInfo.channels) << name;
        EXPECT_EQ(dataInfo.samplerate, fileInfo.samplerate) << name;
        ASSERT_EQ(dataInfo.frames, fileInfo.frames) << name;

        const std::vector<short> fromFile = readAll(file, fileInfo);
        EXPECT_GT(fromFile.size(), static_cast<size_t>(fileInfo.frames * fileInfo.channels) * 9 / 10) << name;
        EXPECT_TRUE(readAll(data, dataInfo) == fromFile) << name;
        for (sf_count_t frame : {sf_count_t(0), dataInfo.frames / 2, sf_count_t(0)}) {
            ASSERT_EQ(sf_seek(data, frame, SEEK_SET), frame) << name;
            std::vector<short> chunk(4096 * static_cast<size_t>(dataInfo.channels));
            const sf_count_t got = sf_readf_short(data, chunk.data(), 4096);
            ASSERT_EQ(got, 4096) << name << " at " << frame;
            EXPECT_TRUE(std::equal(chunk.begin(), chunk.end(), fromFile.begin() + frame * dataInfo.channels))
                << name << " at " << frame;
        }
        cdCloseSoundFile(file);
        cdCloseSoundFile(data);
    }
}

// The path being opened and the FIFO put in its place once the opener has checked it; how many
// times libsndfile's try at that path was told.
std::string s_swapPath;
std::string s_swapFifo;
int s_swapPathOpened = 0;

// The file that is checked is the file that is read: a FIFO put in the checked file's place before
// anything is read neither hangs the load nor is read. Each way a file is read by its path: a WAV
// (libsndfile), an MP3 (found by its first frame), and a .mp3 whose frames follow junk (which
// libsndfile refuses before the quiet decoder takes it).
TEST(SoundFileReader, TheFileCheckedIsTheFileRead) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string mp3 = tarra_test::resourceBytes("sounds/camp.mp3").substr(0, 50000);
    const std::string id3 = std::string("ID3\x04\0\0\0\0\0\x10", 10) + std::string(16, '\0');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"tone.wav", tarra_test::wavFile(tarra_test::sineTone(4410))},
        {"tone.mp3", mp3},
        {"after-junk.mp3", id3 + std::string(3000, 'A') + mp3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / c.name;
        writeBytes(path, c.bytes);
        Decoded alone;
        decode(path, alone);
        ASSERT_NE(alone.data, nullptr) << alone.log;

        s_swapPath = path;
        s_swapFifo = folder / "fifo";
        ASSERT_EQ(mkfifo(s_swapFifo.c_str(), 0600), 0);
        s_swapPathOpened = 0;
        cdSetSoundOpenHookForTesting([](CDSoundOpenStage stage, const char* opened) {
            if (!opened || opened != s_swapPath) return;
            if (stage == CDSoundOpenStage::Checked) rename(s_swapFifo.c_str(), opened);
            if (stage == CDSoundOpenStage::Opened) ++s_swapPathOpened;
        });
        Decoded swapped;
        std::atomic<bool> done{false};
        std::thread loader([&] {
            decode(path, swapped);
            done = true;
        });
        const bool finished = tarra_test::pollUntil([&] { return done.load(); });
        if (!finished) close(open(path.c_str(), O_WRONLY | O_NONBLOCK));  // lets the reader go
        loader.join();
        cdSetSoundOpenHookForTesting(nullptr);
        EXPECT_TRUE(finished) << "the load waited on the FIFO";
        EXPECT_GE(s_swapPathOpened, 1) << "the hook was not told the path libsndfile opened";
        struct stat status {};
        EXPECT_TRUE(stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) << "no FIFO was swapped in";
        std::remove(path.c_str());
        EXPECT_NE(swapped.data, nullptr) << swapped.log;
        if (!swapped.data) continue;
        EXPECT_EQ(swapped.size, alone.size);
        EXPECT_EQ(std::memcmp(swapped.data, alone.data, std::min(alone.size, swapped.size)), 0);
    }
}

// The reasons of the two files below, and the file whose open the other one's lands in.
std::string s_otherFile;
std::string s_otherReason;

// libsndfile tells why it refused a file through one variable for the whole process: another
// open landing between a refusal and the reading of its reason (here on the same thread, through
// the test hook, as a loader thread's would) does not change the reason given. From a file and
// from memory.
TEST(SoundFileReader, AFailedOpenGivesItsOwnReason) {
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string junk = folder / "junk.wav";
    const std::string noData = folder / "nodata.wav";
    writeBytes(junk, tarra_test::randomBytes(3000, 9));
    writeBytes(noData, std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    const auto reasonFor = [](const std::string& path) {
        SF_INFO info{};
        std::string failure;
        EXPECT_EQ(cdOpenSoundFile(path.c_str(), &info, &failure), nullptr) << path;
        return failure;
    };
    const std::string junkReason = reasonFor(junk);
    const std::string noDataReason = reasonFor(noData);
    ASSERT_NE(junkReason, noDataReason);
    EXPECT_NE(junkReason.find("not recognised"), std::string::npos) << junkReason;

    cdSetSoundOpenHookForTesting([](CDSoundOpenStage stage, const char*) {
        if (stage != CDSoundOpenStage::Opened || s_otherFile.empty()) return;
        const std::string other = s_otherFile;
        s_otherFile.clear();
        SF_INFO info{};
        cdOpenSoundFile(other.c_str(), &info, &s_otherReason);
    });
    const struct {
        std::string file;
        std::string reason;
        std::string other;
        std::string otherReason;
    } cases[] = {{junk, junkReason, noData, noDataReason}, {noData, noDataReason, junk, junkReason}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        s_otherFile = c.other;
        EXPECT_EQ(reasonFor(c.file), c.reason);
        EXPECT_EQ(s_otherReason, c.otherReason) << "the other open did not land";

        const std::string bytes = tarra_test::fileBytes(c.file);
        s_otherFile = c.other;
        SF_INFO info{};
        std::string failure;
        EXPECT_EQ(cdOpenSoundData(bytes.data(), bytes.size(), &info, &failure), nullptr);
        EXPECT_EQ(failure, c.reason) << "in memory";
    }
    cdSetSoundOpenHookForTesting(nullptr);
}

TEST(BufferManager, LoadsAFileOnceAndHandsFreedIdsOutAgain) {
    tarra_test::LoopbackAudio loopback;
    auto* engine = new CDSoundEngine();
    engine->init();
    CDBufferManager manager(engine);
    EXPECT_EQ(manager.bufferForFile("sfx/coin.caf", false), -1);
    EXPECT_EQ(manager.bufferForFile("sfx/coin.caf", true), 0);
    EXPECT_EQ(manager.bufferForFile("sfx/coin.caf", true), 0);
    EXPECT_EQ(manager.bufferForFile("sfx/land.caf", true), 1);
    EXPECT_EQ(engine->bufferSizeInBytes(0), 19845 * 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.bufferForFile("sfx/none.caf", true), -1);
    EXPECT_EQ(manager.bufferForFile("sfx/none.caf", true), -1);  // tried again, same free id
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(manager.bufferForFile("sfx/slam.caf", true), 2);
    manager.releaseBufferForFile("sfx/coin.caf");
    EXPECT_FALSE(engine->validateBufferId(0));
    EXPECT_EQ(manager.bufferForFile("sfx/smash.caf", true), 0);
    engine->release();
}

TEST(Utilities, RelativePathsResolveBelowTheResourceRoot) {
    EXPECT_EQ(CDUtilities::fullPathFromRelativePath("sfx/land.caf"), resource("sfx/land.caf"));
    EXPECT_EQ(CDUtilities::fullPathFromRelativePath("sfx/nothing.caf"), "sfx/nothing.caf");
    EXPECT_EQ(CDUtilities::fullPathFromRelativePath("/abs/x.caf"), "/abs/x.caf");
    EXPECT_EQ(CDUtilities::fullPathFromRelativePath(""), "");
}

}  // namespace
