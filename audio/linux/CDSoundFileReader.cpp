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

// A zeroed block, so that a short read leaves silence; null (logged) when too large.
void* zeroedBlock(const char* path, unsigned long long size, CDSoundFileLog* log) {
    if (size > kCDMaxDecodedBytes) {
        report(log, "cannot load sound %s: %llu bytes of samples is more than the limit of %llu", path, size,
               kCDMaxDecodedBytes);
        return nullptr;
    }
    void* block = std::calloc(1, static_cast<size_t>(size));
    if (!block) report(log, "cannot load sound %s: out of memory for %llu bytes", path, size);
    return block;
}

// Says that a sound ended early: a read that failed or a file cut, or short of the length its file
// told.
void reportEnd(CDSoundFileLog* log, const char* path, const SoundFile& file, sf_count_t frames) {
    const SF_INFO& info = file.info();
    std::string why = cdSoundFileTrouble(file.get());
    if (why.empty() && sf_error(file.get()) != SF_ERR_NO_ERROR) why = sf_strerror(file.get());
    if (why.empty() && frames >= info.frames) return;
    report(log, "%s", cdSoundEndText("sound", path, frames, info, why).c_str());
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
    const unsigned long long bytes =
        static_cast<unsigned long long>(info.frames) * static_cast<unsigned>(info.channels) * (bits / 8u);
    void* block = zeroedBlock(path, bytes, log);
    if (!block) return nullptr;
    sf_count_t read = sf_read_raw(file.get(), block, static_cast<sf_count_t>(bytes));
    // A truncated file may end inside a frame; OpenAL takes whole frames only.
    if (read > 0) read -= read % static_cast<sf_count_t>(info.channels * (bits / 8));
    if (read <= 0) {
        report(log, "cannot load sound %s: %s", path, read < 0 ? sf_strerror(file.get()) : "no sound data");
        std::free(block);
        return nullptr;
    }
    reportEnd(log, path, file, read / (info.channels * (bits / 8)));
    *outSize = static_cast<uint32_t>(read);
    *outFormat = formatFor(info.channels, bits);
    *outFrequency = info.samplerate;
    return block;
}

void* readConvertedSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency,
                             CDSoundFileLog* log) {
    SoundFile file(path);
    if (!openChecked(path, file, log)) return nullptr;
    const SF_INFO& info = file.info();
    const unsigned long long frameBytes = 2ull * static_cast<unsigned>(info.channels);
    const unsigned long long bytes = static_cast<unsigned long long>(info.frames) * frameBytes;
    void* block = zeroedBlock(path, bytes, log);
    if (!block) return nullptr;
    // Compressed files may announce more frames than they hold: read until the decoder stops.
    short* samples = static_cast<short*>(block);
    sf_count_t done = 0;
    while (done < info.frames) {
        const sf_count_t got = sf_readf_short(file.get(), samples + done * info.channels, info.frames - done);
        if (got <= 0) break;
        done += got;
    }
    if (done == 0) {
        report(log, "cannot load sound %s: %s", path,
               sf_error(file.get()) ? sf_strerror(file.get()) : "no sound data could be decoded");
        std::free(block);
        return nullptr;
    }
    reportEnd(log, path, file, done);
    *outSize = static_cast<uint32_t>(bytes);
    *outFormat = formatFor(info.channels, 16);
    *outFrequency = info.samplerate;
    return block;
}

}  // namespace tarra
