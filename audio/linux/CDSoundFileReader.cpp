#include "linux/CDSoundFileReader.h"

#include <fcntl.h>
#include <mpg123.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "CDConfig.h"
#include "platform/CCCommon.h"

namespace tarra {

namespace {

// MPEG audio decoded by a libmpg123 handle that prints nothing, handed to libsndfile as a raw
// stream of native 16-bit frames.
class MpegStream {
public:
    ~MpegStream() {
        if (m_handle) mpg123_delete(m_handle);
        if (m_fd >= 0) close(m_fd);
    }

    // Takes the descriptor; false with the reason when no MPEG audio is found.
    bool open(int fd, SF_INFO* info, std::string* failure) {
        m_fd = fd;
        int error = MPG123_OK;
        m_handle = mpg123_new(nullptr, &error);
        if (!m_handle) return fail(failure, mpg123_plain_strerror(error));
        mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // 16-bit samples at the stream's own rate and channels.
        mpg123_format_none(m_handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_open_fd(m_handle, m_fd) != MPG123_OK ||
            mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK) {
            return fail(failure, mpg123_strerror(m_handle));
        }
        // Later frames of another rate or channel count are converted to the first one's.
        mpg123_format_none(m_handle);
        mpg123_format(m_handle, rate, channels, MPG123_ENC_SIGNED_16);
        mpg123_frameinfo frame{};
        mpg123_info(m_handle, &frame);
        m_frameBytes = 2 * channels;
        const off_t frames = mpg123_length(m_handle);
        m_length = frames > 0 ? static_cast<sf_count_t>(frames) * m_frameBytes : 0;
        info->samplerate = static_cast<int>(rate);
        info->channels = channels;
        info->format = SF_FORMAT_RAW | SF_FORMAT_PCM_16 | SF_ENDIAN_CPU;
        m_layer = frame.layer;
        return true;
    }

    // The format libsndfile names MPEG audio of this layer.
    int format() const {
        const int layer = m_layer == 1   ? SF_FORMAT_MPEG_LAYER_I
                          : m_layer == 2 ? SF_FORMAT_MPEG_LAYER_II
                                         : SF_FORMAT_MPEG_LAYER_III;
        return SF_FORMAT_MPEG | layer;
    }

    static SF_VIRTUAL_IO io;

private:
    static bool fail(std::string* failure, const char* reason) {
        if (failure) *failure = std::string("not a sound file that can be decoded (MPEG: ") + reason + ")";
        return false;
    }
    static MpegStream* of(void* data) { return static_cast<MpegStream*>(data); }

    static sf_count_t length(void* data) { return of(data)->m_length; }
    static sf_count_t tell(void* data) { return of(data)->m_position; }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }

    static sf_count_t seek(sf_count_t offset, int whence, void* data) {
        MpegStream* stream = of(data);
        sf_count_t target = offset;
        if (whence == SEEK_CUR) target += stream->m_position;
        if (whence == SEEK_END) target += stream->m_length;
        if (target < 0 || target % stream->m_frameBytes != 0) return -1;
        if (mpg123_seek(stream->m_handle, static_cast<off_t>(target / stream->m_frameBytes), SEEK_SET) < 0) {
            return -1;
        }
        stream->m_position = target;
        return target;
    }

    // Decodes until count bytes are delivered or the stream ends or fails.
    static sf_count_t read(void* out, sf_count_t count, void* data) {
        MpegStream* stream = of(data);
        auto* bytes = static_cast<unsigned char*>(out);
        sf_count_t done = 0;
        while (done < count) {
            size_t got = 0;
            const int result =
                mpg123_read(stream->m_handle, bytes + done, static_cast<size_t>(count - done), &got);
            done += static_cast<sf_count_t>(got);
            if (result == MPG123_NEW_FORMAT) continue;
            if (result != MPG123_OK || got == 0) break;
        }
        stream->m_position += done;
        return done;
    }

    int m_fd = -1;
    mpg123_handle* m_handle = nullptr;
    int m_frameBytes = 2;
    int m_layer = 3;
    sf_count_t m_length = 0;
    sf_count_t m_position = 0;
};

SF_VIRTUAL_IO MpegStream::io = {length, seek, read, write, tell};

// The MPEG streams behind the files that cdOpenSoundFile opened, until they are closed.
std::mutex s_mpegMutex;
std::unordered_map<SNDFILE*, std::unique_ptr<MpegStream>> s_mpegStreams;

// Reads exactly size bytes at offset.
bool readAt(int fd, off_t offset, unsigned char* out, size_t size) {
    return pread(fd, out, size, offset) == static_cast<ssize_t>(size);
}

// Whether the file holds MPEG audio that libsndfile would find: a frame sync at the start, after
// any ID3v2 tags (libsndfile skips those and looks again).
bool startsWithMpegFrame(int fd) {
    off_t offset = 0;
    unsigned char header[10];
    while (readAt(fd, offset, header, sizeof(header)) && std::memcmp(header, "ID3", 3) == 0) {
        const off_t size = (off_t(header[6] & 0x7f) << 21) | (off_t(header[7] & 0x7f) << 14) |
                           (off_t(header[8] & 0x7f) << 7) | off_t(header[9] & 0x7f);
        offset += 10 + size + ((header[5] & 0x10) ? 10 : 0);
    }
    unsigned char sync[2];
    return readAt(fd, offset, sync, sizeof(sync)) && sync[0] == 0xff && (sync[1] & 0xe0) == 0xe0;
}

bool hasMp3Extension(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(slash ? slash : path, '.');
    return dot && strcasecmp(dot, ".mp3") == 0;
}

SNDFILE* openMpeg(int fd, SF_INFO* info, std::string* failure) {
    auto stream = std::make_unique<MpegStream>();
    if (!stream->open(fd, info, failure)) return nullptr;
    SNDFILE* file = sf_open_virtual(&MpegStream::io, SFM_READ, info, stream.get());
    if (!file) {
        if (failure) *failure = sf_strerror(nullptr);
        return nullptr;
    }
    info->format = stream->format();
    std::lock_guard<std::mutex> lock(s_mpegMutex);
    s_mpegStreams[file] = std::move(stream);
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

}  // namespace

void CDSoundFileLog::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_written.insert(line).second) CCLog("%s", line.c_str());
}

std::string soundFileOpenFailure(const char* path) {
    const int code = sf_error(nullptr);
    if (path) {
        struct stat status {};
        if (stat(path, &status) != 0) return errno == ENOENT ? "no such file" : std::strerror(errno);
        if (!S_ISREG(status.st_mode)) return "not a regular file";
        if (access(path, R_OK) != 0) return std::strerror(errno);
    }
    switch (code) {
        case SF_ERR_UNRECOGNISED_FORMAT:
        case SF_ERR_MALFORMED_FILE:
        case SF_ERR_UNSUPPORTED_ENCODING:
            return std::string("not a sound file that can be decoded (") + sf_error_number(code) + ")";
        default:
            return "not a sound file that can be decoded";
    }
}

SNDFILE* cdOpenSoundFile(const char* path, SF_INFO* info, std::string* failure) {
    *info = SF_INFO{};
    // Not blocking: a FIFO is refused below rather than waited on.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0) close(fd);
        if (failure) *failure = soundFileOpenFailure(path);
        return nullptr;
    }
    if (startsWithMpegFrame(fd)) return openMpeg(fd, info, failure);
    SNDFILE* file = nullptr;
    if (hasMp3Extension(path)) {
        // libsndfile hands a .mp3 it recognises as nothing else to its libmpg123: not by name,
        // it recognises by content alone; what it refuses goes to the quiet decoder.
        file = sf_open_fd(fd, SFM_READ, info, SF_TRUE);
        if (!file && sf_error(nullptr) == SF_ERR_UNRECOGNISED_FORMAT) {
            const int again = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (again >= 0) return openMpeg(again, info, failure);
        }
    } else {
        close(fd);
        file = sf_open(path, SFM_READ, info);
    }
    if (!file && failure) *failure = soundFileOpenFailure(path);
    return file;
}

void cdCloseSoundFile(SNDFILE* file) {
    if (!file) return;
    sf_close(file);
    std::lock_guard<std::mutex> lock(s_mpegMutex);
    s_mpegStreams.erase(file);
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
    *outSize = static_cast<uint32_t>(bytes);
    *outFormat = formatFor(info.channels, 16);
    *outFrequency = info.samplerate;
    return block;
}

}  // namespace tarra
