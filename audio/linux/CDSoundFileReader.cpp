#include "linux/CDSoundFileReader.h"

#include <fcntl.h>
#include <mpg123.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include "CDConfig.h"
#include "platform/CCCommon.h"

namespace tarra {

namespace {

// Bytes in memory read as a file. They are not copied: they must outlive the reader.
class MemoryBytes {
public:
    MemoryBytes(const void* bytes, size_t size)
        : m_bytes(static_cast<const unsigned char*>(bytes)), m_size(size) {}

    sf_count_t size() const { return static_cast<sf_count_t>(m_size); }
    sf_count_t position() const { return m_position; }

    // The new position, or -1 (the position unchanged) outside the bytes.
    sf_count_t seek(sf_count_t offset, int whence) {
        sf_count_t target = offset;
        if (whence == SEEK_CUR) target += m_position;
        if (whence == SEEK_END) target += size();
        if (target < 0 || target > size()) return -1;
        m_position = target;
        return target;
    }

    size_t read(void* out, size_t count) {
        const size_t n = std::min(count, m_size - static_cast<size_t>(m_position));
        if (n > 0) std::memcpy(out, m_bytes + m_position, n);
        m_position += static_cast<sf_count_t>(n);
        return n;
    }

    // Exactly count bytes at offset, wherever the reader stands.
    bool readAt(off_t offset, unsigned char* out, size_t count) const {
        if (offset < 0 || static_cast<size_t>(offset) > m_size ||
            count > m_size - static_cast<size_t>(offset))
            return false;
        std::memcpy(out, m_bytes + offset, count);
        return true;
    }

private:
    const unsigned char* m_bytes;
    size_t m_size;
    sf_count_t m_position = 0;
};

// What a file opened through libsndfile's virtual I/O reads from, kept until the file is closed.
class VirtualFile {
public:
    virtual ~VirtualFile() = default;
};

// Bytes in memory handed to libsndfile as they are.
class MemoryFile : public VirtualFile {
public:
    MemoryFile(const void* bytes, size_t size) : m_bytes(bytes, size) {}

    static SF_VIRTUAL_IO io;

private:
    static MemoryBytes& of(void* data) { return static_cast<MemoryFile*>(data)->m_bytes; }

    static sf_count_t length(void* data) { return of(data).size(); }
    static sf_count_t seek(sf_count_t offset, int whence, void* data) {
        return of(data).seek(offset, whence);
    }
    static sf_count_t read(void* out, sf_count_t count, void* data) {
        return static_cast<sf_count_t>(
            of(data).read(out, static_cast<size_t>(std::max<sf_count_t>(0, count))));
    }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* data) { return of(data).position(); }

    MemoryBytes m_bytes;
};

SF_VIRTUAL_IO MemoryFile::io = {length, seek, read, write, tell};

// MPEG audio decoded by a libmpg123 handle that prints nothing, handed to libsndfile as a raw
// stream of native 16-bit frames. It reads a file descriptor, which it owns, or bytes in memory.
class MpegStream : public VirtualFile {
public:
    explicit MpegStream(int fd) : m_fd(fd) {}
    MpegStream(const void* bytes, size_t size) : m_memory(std::make_unique<MemoryBytes>(bytes, size)) {}
    ~MpegStream() override {
        if (m_handle) mpg123_delete(m_handle);
        if (m_fd >= 0) close(m_fd);
    }

    // False with the reason when no MPEG audio is found.
    bool open(SF_INFO* info, std::string* failure) {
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
        if (!openInput() || mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK) {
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
    bool openInput() {
        if (!m_memory) return mpg123_open_fd(m_handle, m_fd) == MPG123_OK;
        // Seekable, so that libmpg123 finds the length and playback can start over.
        return mpg123_replace_reader_handle(m_handle, memoryRead, memorySeek, nullptr) == MPG123_OK &&
               mpg123_open_handle(m_handle, m_memory.get()) == MPG123_OK;
    }
    static mpg123_ssize_t memoryRead(void* bytes, void* out, size_t count) {
        return static_cast<mpg123_ssize_t>(static_cast<MemoryBytes*>(bytes)->read(out, count));
    }
    static off_t memorySeek(void* bytes, off_t offset, int whence) {
        return static_cast<off_t>(static_cast<MemoryBytes*>(bytes)->seek(offset, whence));
    }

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
    std::unique_ptr<MemoryBytes> m_memory;
    mpg123_handle* m_handle = nullptr;
    int m_frameBytes = 2;
    int m_layer = 3;
    sf_count_t m_length = 0;
    sf_count_t m_position = 0;
};

SF_VIRTUAL_IO MpegStream::io = {length, seek, read, write, tell};

// What the files opened through virtual I/O read from, until they are closed.
std::mutex s_virtualMutex;
std::unordered_map<SNDFILE*, std::unique_ptr<VirtualFile>> s_virtualFiles;

// Opens source through io; null (with libsndfile's reason) when libsndfile refuses it.
SNDFILE* openVirtual(SF_VIRTUAL_IO* io, std::unique_ptr<VirtualFile> source, SF_INFO* info) {
    SNDFILE* file = sf_open_virtual(io, SFM_READ, info, source.get());
    if (!file) return nullptr;
    std::lock_guard<std::mutex> lock(s_virtualMutex);
    s_virtualFiles[file] = std::move(source);
    return file;
}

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

SNDFILE* openMpeg(std::unique_ptr<MpegStream> stream, SF_INFO* info, std::string* failure) {
    if (!stream->open(info, failure)) return nullptr;
    const int format = stream->format();
    SNDFILE* file = openVirtual(&MpegStream::io, std::move(stream), info);
    if (!file) {
        if (failure) *failure = sf_strerror(nullptr);
        return nullptr;
    }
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
    const ReadAt readAt = [fd](off_t offset, unsigned char* out, size_t size) {
        return pread(fd, out, size, offset) == static_cast<ssize_t>(size);
    };
    if (startsWithMpegFrame(readAt)) return openMpeg(std::make_unique<MpegStream>(fd), info, failure);
    SNDFILE* file = nullptr;
    if (hasMp3Extension(path)) {
        // libsndfile hands a .mp3 it recognises as nothing else to its libmpg123: not by name,
        // it recognises by content alone; what it refuses goes to the quiet decoder.
        file = sf_open_fd(fd, SFM_READ, info, SF_TRUE);
        if (!file && sf_error(nullptr) == SF_ERR_UNRECOGNISED_FORMAT) {
            const int again = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (again >= 0) return openMpeg(std::make_unique<MpegStream>(again), info, failure);
        }
    } else {
        close(fd);
        file = sf_open(path, SFM_READ, info);
    }
    if (!file && failure) *failure = soundFileOpenFailure(path);
    return file;
}

SNDFILE* cdOpenSoundData(const void* bytes, size_t size, SF_INFO* info, std::string* failure) {
    *info = SF_INFO{};
    const MemoryBytes memory(bytes, size);
    const ReadAt readAt = [&memory](off_t offset, unsigned char* out, size_t count) {
        return memory.readAt(offset, out, count);
    };
    // Without a name libsndfile hands libmpg123 nothing but what starts with a frame.
    if (startsWithMpegFrame(readAt))
        return openMpeg(std::make_unique<MpegStream>(bytes, size), info, failure);
    SNDFILE* file = openVirtual(&MemoryFile::io, std::make_unique<MemoryFile>(bytes, size), info);
    if (!file && failure) *failure = soundFileOpenFailure(nullptr);
    return file;
}

void cdCloseSoundFile(SNDFILE* file) {
    if (!file) return;
    // The source is taken out while the file still holds its address: once closed, another
    // thread's open may be given the same address and register a source of its own under it.
    decltype(s_virtualFiles)::node_type source;
    {
        std::lock_guard<std::mutex> lock(s_virtualMutex);
        source = s_virtualFiles.extract(file);
    }
    sf_close(file);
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
