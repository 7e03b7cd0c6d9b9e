#include "linux/CDSoundFileReader.h"

#include <strings.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CDConfig.h"
#include "platform/CCCommon.h"

namespace tarra {

namespace {

// Closes the file on every way out.
class SoundFile {
public:
    explicit SoundFile(const char* path) : m_file(cdOpenSoundFile(path, &m_info, &m_failure)) {}
    ~SoundFile() { cdCloseSoundFile(m_file); }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    SNDFILE* get() const { return m_file; }
    const SF_INFO& info() const { return m_info; }
    const std::string& failure() const { return m_failure; }

private:
    SF_INFO m_info{};
    std::string m_failure;
    SNDFILE* m_file;
};

// One line naming the file and the reason.
void report(CDSoundFileLog* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
void report(CDSoundFileLog* log, const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    if (log) {
        log->write(line);
    } else {
        CCLog("%s", line);
    }
}

ALenum formatFor(int channels, int bits) {
    if (bits == 16) return channels > 1 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    return channels > 1 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
}

// Opens the file and checks what both readers require; logs and answers false otherwise.
bool openChecked(const char* path, const SoundFile& file, CDSoundFileLog* log) {
    if (!file.get()) {
        report(log, "cannot load sound %s: %s", path, file.failure().c_str());
        return false;
    }
    const SF_INFO& info = file.info();
    if (info.channels < 1 || info.channels > 2) {
        report(log, "cannot load sound %s: %d channels (one or two are supported)", path, info.channels);
        return false;
    }
    if (info.frames <= 0) {
        report(log, "cannot load sound %s: no sound data", path);
        return false;
    }
    if (info.samplerate <= 0) {
        report(log, "cannot load sound %s: sample rate %d", path, info.samplerate);
        return false;
    }
    return true;
}

// Frames read at first into a block for a sound whose length is not exact.
constexpr sf_count_t kFirstBlockFrames = 65536;

// The samples of a sound read into one block of whole frames, and how many frames were read.
struct Samples {
    void* block = nullptr;
    sf_count_t blockFrames = 0;
    sf_count_t frames = 0;
};

// Reads the sound's frames of frameBytes bytes each with read(out, frames), which gives fewer only
// at the end. A length the file tells exactly makes a zeroed block of that length, so that a short
// read leaves silence; otherwise the block grows to what decodes. Null block (logged) when the
// samples are more than kCDMaxDecodedBytes or the memory is not there.
template <typename Read>
Samples readSamples(const char* path, const SoundFile& file, unsigned frameBytes, const Read& read,
                    CDSoundFileLog* log) {
    const SF_INFO& info = file.info();
    const bool exact = cdSoundLengthIsExact(file.get(), info);
    const sf_count_t mostFrames = static_cast<sf_count_t>(kCDMaxDecodedBytes / frameBytes);
    if (exact && info.frames > mostFrames) {
        report(log, "cannot load sound %s: %llu bytes of samples is more than the limit of %llu", path,
               static_cast<unsigned long long>(info.frames) * frameBytes, kCDMaxDecodedBytes);
        return Samples{};
    }
    Samples samples;
    // Otherwise a block a little longer than a length that is a guess, grown by half again while
    // the sound goes on; one frame over the limit tells a sound that is longer.
    samples.blockFrames =
        exact ? info.frames
        : info.frames == SF_COUNT_MAX
            ? kFirstBlockFrames
            : std::min(std::min(info.frames, mostFrames) + kFirstBlockFrames, mostFrames + 1);
    for (;;) {
        void* block = std::realloc(samples.block, static_cast<size_t>(samples.blockFrames) * frameBytes);
        if (!block) {
            report(log, "cannot load sound %s: out of memory for %llu bytes", path,
                   static_cast<unsigned long long>(samples.blockFrames) * frameBytes);
            std::free(samples.block);
            return Samples{};
        }
        samples.block = block;
        auto* at = static_cast<unsigned char*>(block) + samples.frames * frameBytes;
        std::memset(at, 0, static_cast<size_t>(samples.blockFrames - samples.frames) * frameBytes);
        const sf_count_t wanted = samples.blockFrames - samples.frames;
        const sf_count_t got = read(at, wanted);
        samples.frames += std::max<sf_count_t>(got, 0);
        if (exact || got < wanted) break;
        if (samples.frames > mostFrames) {
            report(log, "cannot load sound %s: its samples are more than the limit of %llu bytes", path,
                   kCDMaxDecodedBytes);
            std::free(samples.block);
            return Samples{};
        }
        samples.blockFrames = std::min(samples.blockFrames + samples.blockFrames / 2, mostFrames + 1);
    }
    return samples;
}

// Says that a sound ended early: a read that failed or a file cut (whatever its length), short of
// the exact length its file told, or with a length that is unknown.
void reportEnd(CDSoundFileLog* log, const char* path, const SoundFile& file, sf_count_t frames) {
    const SF_INFO& info = file.info();
    const bool exact = cdSoundLengthIsExact(file.get(), info);
    std::string why = cdSoundFileTrouble(file.get());
    if (why.empty() && sf_error(file.get()) != SF_ERR_NO_ERROR) why = sf_strerror(file.get());
    if (why.empty() && !(exact && frames < info.frames) && info.frames != SF_COUNT_MAX) return;
    report(log, "%s", cdSoundEndText("sound", path, frames, info, exact, why).c_str());
}

}  // namespace

void CDSoundFileLog::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_written.insert(line).second) CCLog("%s", line.c_str());
}

void* readSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency,
                    CDSoundFileLog* log) {
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(slash ? slash : path, '.');
    if (!dot || dot[1] == '\0' || strcasecmp(dot + 1, "wav") == 0) {
        return readPcmSoundFile(path, outSize, outFormat, outFrequency, log);
    }
    return readConvertedSoundFile(path, outSize, outFormat, outFrequency, log);
}

void* readPcmSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency,
                       CDSoundFileLog* log) {
    SoundFile file(path);
    if (!openChecked(path, file, log)) return nullptr;
    const SF_INFO& info = file.info();
    int bits = 0;
    switch (info.format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_S8:
            bits = 8;
            break;
        case SF_FORMAT_PCM_16:
            bits = 16;
            break;
        default:
            report(log, "cannot load sound %s: not 8- or 16-bit linear PCM", path);
            return nullptr;
    }
    if (bits == 16 && sf_command(file.get(), SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_TRUE) {
        report(log, "cannot load sound %s: big-endian samples", path);
        return nullptr;
    }
    const unsigned frameBytes = static_cast<unsigned>(info.channels) * (bits / 8u);
    // A truncated file may end inside a frame; OpenAL takes whole frames only.
    const Samples samples = readSamples(
        path, file, frameBytes,
        [&](void* out, sf_count_t frames) {
            return sf_read_raw(file.get(), out, frames * frameBytes) / frameBytes;
        },
        log);
    if (!samples.block) return nullptr;
    if (samples.frames == 0) {
        report(log, "cannot load sound %s: %s", path,
               sf_error(file.get()) ? sf_strerror(file.get()) : "no sound data");
        std::free(samples.block);
        return nullptr;
    }
    reportEnd(log, path, file, samples.frames);
    *outSize = static_cast<uint32_t>(samples.frames * frameBytes);
    *outFormat = formatFor(info.channels, bits);
    *outFrequency = info.samplerate;
    return samples.block;
}

void* readConvertedSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency,
                             CDSoundFileLog* log) {
    SoundFile file(path);
    if (!openChecked(path, file, log)) return nullptr;
    const SF_INFO& info = file.info();
    const unsigned frameBytes = 2u * static_cast<unsigned>(info.channels);
    // Compressed files may announce more frames than they hold: read until the decoder stops.
    const Samples samples = readSamples(
        path, file, frameBytes,
        [&](void* out, sf_count_t frames) {
            sf_count_t done = 0;
            while (done < frames) {
                const sf_count_t got = sf_readf_short(
                    file.get(), static_cast<short*>(out) + done * info.channels, frames - done);
                if (got <= 0) break;
                done += got;
            }
            return done;
        },
        log);
    if (!samples.block) return nullptr;
    if (samples.frames == 0) {
        report(log, "cannot load sound %s: %s", path,
               sf_error(file.get()) ? sf_strerror(file.get()) : "no sound data could be decoded");
        std::free(samples.block);
        return nullptr;
    }
    reportEnd(log, path, file, samples.frames);
    const sf_count_t frames = cdSoundLengthIsExact(file.get(), info) ? samples.blockFrames : samples.frames;
    *outSize = static_cast<uint32_t>(frames * frameBytes);
    *outFormat = formatFor(info.channels, 16);
    *outFrequency = info.samplerate;
    return samples.block;
}

}  // namespace tarra
