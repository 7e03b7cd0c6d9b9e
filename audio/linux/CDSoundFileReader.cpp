#include "linux/CDSoundFileReader.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "CDConfig.h"
#include "linux/CDBlockFile.h"
#include "linux/CDMemoryFile.h"
#include "linux/CDMpegStream.h"
#include "linux/CDVirtualFile.h"
#include "platform/CCCommon.h"

namespace tarra {

namespace {

using ReadAt = std::function<bool(off_t offset, unsigned char* out, size_t size)>;

// Whether the data is MPEG audio that libsndfile would find by its content: a frame sync at the
// start, after any ID3v2 tags (libsndfile skips those and looks again). readAt reads exactly size
// bytes at offset.
bool startsWithMpegFrame(const ReadAt& readAt) {
    off_t offset = 0;
    unsigned char header[10];
    while (readAt(offset, header, sizeof(header)) && std::memcmp(header, "ID3", 3) == 0) {
        const off_t size = (off_t(header[6] & 0x7f) << 21) | (off_t(header[7] & 0x7f) << 14) |
                           (off_t(header[8] & 0x7f) << 7) | off_t(header[9] & 0x7f);
        offset += 10 + size + ((header[5] & 0x10) ? 10 : 0);
    }
    unsigned char sync[2];
    return readAt(offset, sync, sizeof(sync)) && sync[0] == 0xff && (sync[1] & 0xe0) == 0xe0;
}

bool hasMp3Extension(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(slash ? slash : path, '.');
    return dot && strcasecmp(dot, ".mp3") == 0;
}

std::atomic<void (*)(CDSoundOpenStage, const char*)> s_openHook{nullptr};

void tellHook(CDSoundOpenStage stage, const char* path) {
    if (auto hook = s_openHook.load()) hook(stage, path);
}

// libsndfile keeps why an open failed in one variable for the whole process (sf_error(nullptr)),
// which another thread's open would overwrite: every open runs through openTakingError, under this
// lock until its error is taken. open returns the file or null; *error is libsndfile's code for a
// null. The test hook is told once the lock is let go.
std::mutex s_openMutex;

template <typename Open>
SNDFILE* openTakingError(const char* path, int* error, const Open& open) {
    SNDFILE* file = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_openMutex);
        file = open();
        *error = file ? SF_ERR_NO_ERROR : sf_error(nullptr);
    }
    tellHook(CDSoundOpenStage::Opened, path);
    return file;
}

std::nullptr_t refuse(std::string* failure, const std::string& reason) {
    if (failure) *failure = reason;
    return nullptr;
}

// The reason for libsndfile's error code, named truly: libsndfile calls some files it cannot
// decode missing.
std::string decodeFailure(int code) {
    switch (code) {
        case SF_ERR_UNRECOGNISED_FORMAT:
        case SF_ERR_MALFORMED_FILE:
        case SF_ERR_UNSUPPORTED_ENCODING:
            return std::string("not a sound file that can be decoded (") + sf_error_number(code) + ")";
        default:
            return "not a sound file that can be decoded";
    }
}

// path is the file the stream reads, null for sound in memory.
SNDFILE* openMpeg(const char* path, std::unique_ptr<CDMpegStream> stream, SF_INFO* info,
                  std::string* failure) {
    if (!stream->open(info, failure)) return nullptr;
    const int format = stream->format();
    int error = SF_ERR_NO_ERROR;
    SNDFILE* file =
        openTakingError(path, &error, [&] { return CDVirtualFile::open(std::move(stream), info); });
    if (!file) return refuse(failure, sf_error_number(error));
    info->format = format;
    return file;
}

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

// Says that a sound gave fewer frames than its file told when it opened: cut while it was read,
// a read that failed, or a header that tells more than the data holds.
void reportEndedEarly(CDSoundFileLog* log, const char* path, sf_count_t frames, const SF_INFO& info) {
    if (frames < info.frames) report(log, "%s", cdEndedEarlyText("sound", path, frames, info).c_str());
}

}  // namespace

std::string cdEndedEarlyText(const char* kind, const std::string& name, sf_count_t frames,
                             const SF_INFO& info) {
    const double rate = info.samplerate;
    char text[128];
    std::snprintf(text, sizeof(text), " ends at %.2f s of its %.2f s (frame %lld of %lld)",
                  static_cast<double>(frames) / rate, static_cast<double>(info.frames) / rate,
                  static_cast<long long>(frames), static_cast<long long>(info.frames));
    return std::string(kind) + " " + name + text;
}

void CDSoundFileLog::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_written.insert(line).second) CCLog("%s", line.c_str());
}

void cdSetSoundOpenHookForTesting(void (*hook)(CDSoundOpenStage stage, const char* path)) {
    s_openHook = hook;
}

SNDFILE* cdOpenSoundFile(const char* path, SF_INFO* info, std::string* failure) {
    *info = SF_INFO{};
    // Not blocking: a FIFO is refused below rather than waited on. What is checked here is what
    // is read: the descriptor is handed on, the path is not opened again.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return refuse(failure, errno == ENOENT ? "no such file" : std::strerror(errno));
    struct stat status {};
    const bool checked = fstat(fd, &status) == 0;
    if (!checked || !S_ISREG(status.st_mode)) {
        const std::string reason = checked ? "not a regular file" : std::strerror(errno);
        close(fd);
        return refuse(failure, reason);
    }
    tellHook(CDSoundOpenStage::Checked, path);
    const ReadAt readAt = [fd](off_t offset, unsigned char* out, size_t size) {
        int error = 0;
        return CDBlockFile::readAt(fd, offset, out, size, &error) == size;
    };
    if (startsWithMpegFrame(readAt))
        return openMpeg(path, std::make_unique<CDMpegStream>(std::make_unique<CDBlockFile>(fd, path)), info,
                        failure);
    // libsndfile closes the copy it is given, even when it refuses the file.
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        const std::string reason = std::strerror(errno);
        close(fd);
        return refuse(failure, reason);
    }
    int error = SF_ERR_NO_ERROR;
    SNDFILE* file = openTakingError(path, &error, [&] { return sf_open_fd(copy, SFM_READ, info, SF_TRUE); });
    if (file) {
        close(fd);
        return file;
    }
    // libsndfile would hand a .mp3 it recognises as nothing else to its own libmpg123, by name;
    // given a descriptor it recognises by content alone. What it refuses goes to the quiet decoder.
    if (error == SF_ERR_UNRECOGNISED_FORMAT && hasMp3Extension(path))
        return openMpeg(path, std::make_unique<CDMpegStream>(std::make_unique<CDBlockFile>(fd, path)), info,
                        failure);
    close(fd);
    return refuse(failure, decodeFailure(error));
}

SNDFILE* cdOpenSoundData(const void* bytes, size_t size, SF_INFO* info, std::string* failure) {
    *info = SF_INFO{};
    const CDMemoryFile memory(bytes, size);
    const ReadAt readAt = [&memory](off_t offset, unsigned char* out, size_t count) {
        return memory.readAt(offset, out, count);
    };
    // Without a name libsndfile hands libmpg123 nothing but what starts with a frame.
    if (startsWithMpegFrame(readAt))
        return openMpeg(nullptr, std::make_unique<CDMpegStream>(std::make_unique<CDMemoryFile>(bytes, size)),
                        info, failure);
    int error = SF_ERR_NO_ERROR;
    SNDFILE* file = openTakingError(nullptr, &error, [&] {
        return CDVirtualFile::open(std::make_unique<CDMemoryFile>(bytes, size), info);
    });
    return file ? file : refuse(failure, decodeFailure(error));
}

void cdCloseSoundFile(SNDFILE* file) { CDVirtualFile::close(file); }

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
    reportEndedEarly(log, path, read / (info.channels * (bits / 8)), info);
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
    reportEndedEarly(log, path, done, info);
    *outSize = static_cast<uint32_t>(bytes);
    *outFormat = formatFor(info.channels, 16);
    *outFrequency = info.samplerate;
    return block;
}

}  // namespace tarra
