#include "linux/CDSoundFile.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

#include "linux/CDBlockFile.h"
#include "linux/CDMemoryFile.h"
#include "linux/CDMpegStream.h"
#include "linux/CDVirtualFile.h"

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

}  // namespace tarra
