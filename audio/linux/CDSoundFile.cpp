#include "linux/CDSoundFile.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "linux/CDBlockFile.h"
#include "linux/CDMemoryFile.h"
#include "linux/CDMpegStream.h"
#include "linux/CDVirtualFile.h"

namespace tarra {

namespace {

// No codec gives more frames per byte of its file: a length beyond it is not one.
constexpr sf_count_t kMostFramesPerByte = 65536;
// Frames decoded at a time when a length is measured.
constexpr sf_count_t kScanFrames = 16384;

// Whether the input is MPEG audio that libsndfile would find by its content: a frame sync at the
// start, after any ID3v2 tags (libsndfile skips those and looks again). Reads the tags' headers
// only.
bool startsWithMpegFrame(CDVirtualFile& input) {
    sf_count_t offset = 0;
    unsigned char header[10];
    const auto readAt = [&input](sf_count_t at, unsigned char* out, sf_count_t count) {
        return input.seek(at, SEEK_SET) == at && input.read(out, count) == count;
    };
    while (readAt(offset, header, sizeof(header)) && std::memcmp(header, "ID3", 3) == 0) {
        const sf_count_t size = (sf_count_t(header[6] & 0x7f) << 21) | (sf_count_t(header[7] & 0x7f) << 14) |
                                (sf_count_t(header[8] & 0x7f) << 7) | sf_count_t(header[9] & 0x7f);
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
// which another thread's open would overwrite: every open runs through openTakingError, each of its
// tries under this lock until its error is taken. The tries read nothing (the file is read between
// them), so that no thread waits here for another's read. Opens source and returns the file, or
// null with libsndfile's code in *error. The test hook is told once the lock is let go. Never
// destroyed: a thread left to finish an open or a scan alone may open after the process's static
// objects have gone.
std::mutex& openMutex() {
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

SNDFILE* openTakingError(const char* path, std::unique_ptr<CDVirtualFile>& source, SF_INFO* info,
                         int* error) {
    SNDFILE* file = CDVirtualFile::open(source, info, [error](const std::function<SNDFILE*()>& open) {
        std::lock_guard<std::mutex> lock(openMutex());
        SNDFILE* opened = open();
        *error = opened ? SF_ERR_NO_ERROR : sf_error(nullptr);
        return opened;
    });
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

// The length a file tells, or SF_COUNT_MAX when it cannot be true of `bytes` bytes.
sf_count_t plausibleFrames(sf_count_t frames, sf_count_t bytes) {
    return frames < 0 || frames / kMostFramesPerByte > bytes ? SF_COUNT_MAX : frames;
}

// path is the file the stream reads, null for sound in memory.
SNDFILE* openMpeg(const char* path, std::unique_ptr<CDVirtualFile> input, SF_INFO* info,
                  std::string* failure) {
    const sf_count_t bytes = input->length();
    auto stream = std::make_unique<CDMpegStream>(std::move(input));
    if (!stream->open(info, failure)) return nullptr;
    const sf_count_t frames = info->frames;
    const int format = stream->format();
    std::unique_ptr<CDVirtualFile> source = std::move(stream);
    int error = SF_ERR_NO_ERROR;
    SNDFILE* file = openTakingError(path, source, info, &error);
    if (!file) return refuse(failure, sf_error_number(error));
    info->format = format;
    info->frames = plausibleFrames(frames, bytes);
    return file;
}

// Opens what input holds: MPEG audio found by its first frame through the quiet decoder, anything
// else through libsndfile, and a .mp3 libsndfile refuses (path null for sound in memory) through
// the quiet decoder again.
SNDFILE* openInput(const char* path, std::unique_ptr<CDVirtualFile> input, SF_INFO* info,
                   std::string* failure) {
    const bool mpeg = startsWithMpegFrame(*input);
    std::string trouble = input->trouble();
    if (!trouble.empty()) return refuse(failure, trouble);
    if (mpeg) return openMpeg(path, std::move(input), info, failure);
    input->seek(0, SEEK_SET);
    const sf_count_t bytes = input->length();
    int error = SF_ERR_NO_ERROR;
    SNDFILE* file = openTakingError(path, input, info, &error);
    if (file) {
        info->frames = plausibleFrames(info->frames, bytes);
        return file;
    }
    trouble = input->trouble();
    if (!trouble.empty()) return refuse(failure, trouble);
    // libsndfile would hand a .mp3 it recognises as nothing else to its own libmpg123, by name;
    // given no name it recognises by content alone.
    if (error == SF_ERR_UNRECOGNISED_FORMAT && path && hasMp3Extension(path))
        return openMpeg(path, std::move(input), info, failure);
    return refuse(failure, decodeFailure(error));
}

std::atomic<void (*)()> s_scanReadHook{nullptr};

// A source that gives nothing more once *cancel is set, until it is told to stop cancelling; a
// scan's tells the test hook of every read.
class CancellableFile : public CDVirtualFile {
public:
    CancellableFile(std::unique_ptr<CDVirtualFile> source, const std::atomic<bool>* cancel, bool scans)
        : m_source(std::move(source)), m_cancel(cancel), m_scans(scans) {}

    // Reads are never cut short from now on: set before another thread reads it.
    void stopCancelling() { m_cancel = nullptr; }

    sf_count_t length() const override { return m_source->length(); }
    sf_count_t seek(sf_count_t offset, int whence) override { return m_source->seek(offset, whence); }
    sf_count_t tell() const override { return m_source->tell(); }
    std::string trouble() const override { return m_source->trouble(); }
    std::unique_ptr<CDVirtualFile> copy() const override { return m_source->copy(); }

protected:
    sf_count_t readSome(void* out, sf_count_t count) override {
        if (m_scans) {
            if (void (*hook)() = s_scanReadHook.load()) hook();
        }
        return m_cancel && m_cancel->load() ? 0 : m_source->read(out, count);
    }

private:
    std::unique_ptr<CDVirtualFile> m_source;
    const std::atomic<bool>* m_cancel;
    bool m_scans;
};

// openInput, reading nothing more once *cancel (may be null) is set while it opens.
SNDFILE* openCancellable(const char* path, std::unique_ptr<CDVirtualFile> input,
                         const std::atomic<bool>* cancel, SF_INFO* info, std::string* failure) {
    if (!cancel) return openInput(path, std::move(input), info, failure);
    auto cancellable = std::make_unique<CancellableFile>(std::move(input), cancel, false);
    CancellableFile* opening = cancellable.get();
    SNDFILE* file = openInput(path, std::move(cancellable), info, failure);
    if (file) opening->stopCancelling();
    return file;
}

}  // namespace

void cdSetSoundOpenHookForTesting(void (*hook)(CDSoundOpenStage stage, const char* path)) {
    s_openHook = hook;
}

void cdSetLengthScanReadHookForTesting(void (*hook)()) { s_scanReadHook = hook; }

int cdOpenSoundPath(const char* path, std::string* failure) {
    // Not blocking: a FIFO is refused below rather than waited on. What is checked here is what
    // is read: the descriptor is handed on, the path is not opened again.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        refuse(failure, errno == ENOENT ? "no such file" : std::strerror(errno));
        return -1;
    }
    struct stat status {};
    const bool checked = fstat(fd, &status) == 0;
    if (!checked || !S_ISREG(status.st_mode)) {
        const std::string reason = checked ? "not a regular file" : std::strerror(errno);
        close(fd);
        refuse(failure, reason);
        return -1;
    }
    tellHook(CDSoundOpenStage::Checked, path);
    return fd;
}

SNDFILE* cdOpenSoundDescriptor(int fd, const char* path, SF_INFO* info, std::string* failure,
                               const std::atomic<bool>* cancel) {
    *info = SF_INFO{};
    return openCancellable(path, std::make_unique<CDBlockFile>(fd), cancel, info, failure);
}

SNDFILE* cdOpenSoundFile(const char* path, SF_INFO* info, std::string* failure) {
    *info = SF_INFO{};
    const int fd = cdOpenSoundPath(path, failure);
    return fd < 0 ? nullptr : cdOpenSoundDescriptor(fd, path, info, failure);
}

SNDFILE* cdOpenSoundData(const void* bytes, size_t size, SF_INFO* info, std::string* failure,
                         const std::atomic<bool>* cancel) {
    *info = SF_INFO{};
    return openCancellable(nullptr, std::make_unique<CDMemoryFile>(bytes, size), cancel, info, failure);
}

void cdCloseSoundFile(SNDFILE* file) { CDVirtualFile::close(file); }

bool cdSoundLengthIsExact(SNDFILE* file, const SF_INFO& info) {
    return info.frames != SF_COUNT_MAX && !dynamic_cast<CDMpegStream*>(CDVirtualFile::sourceOf(file));
}

std::string cdSoundFileTrouble(SNDFILE* file) {
    const CDVirtualFile* source = CDVirtualFile::sourceOf(file);
    return source ? source->trouble() : std::string();
}

std::string cdSoundEndText(const char* kind, const std::string& name, sf_count_t frames, const SF_INFO& info,
                           bool lengthExact, const std::string& why) {
    const double rate = info.samplerate;
    const auto at = static_cast<long long>(frames);
    const auto of = static_cast<long long>(info.frames);
    char text[160];
    if (info.frames == SF_COUNT_MAX) {
        std::snprintf(text, sizeof(text), " ends at %.2f s (frame %lld) of a length that is unknown",
                      static_cast<double>(frames) / rate, at);
    } else {
        std::snprintf(text, sizeof(text), " ends at %.2f s of %s%.2f s (frame %lld of %s%lld)",
                      static_cast<double>(frames) / rate, lengthExact ? "its " : "about ",
                      static_cast<double>(info.frames) / rate, at, lengthExact ? "" : "about ", of);
    }
    return std::string(kind) + " " + name + text + (why.empty() ? "" : ": " + why);
}

CDSoundLengthScan::CDSoundLengthScan(std::unique_ptr<CDVirtualFile> input, bool mpeg)
    : m_input(std::move(input)), m_mpeg(mpeg) {}

CDSoundLengthScan::~CDSoundLengthScan() = default;

sf_count_t CDSoundLengthScan::measure(const std::atomic<bool>& cancel) {
    if (!m_input) return -1;
    std::unique_ptr<CDVirtualFile> input =
        std::make_unique<CancellableFile>(std::move(m_input), &cancel, true);
    SF_INFO info{};
    SNDFILE* file = nullptr;
    if (m_mpeg) {
        file = openMpeg(nullptr, std::move(input), &info, nullptr);
    } else {
        int error = SF_ERR_NO_ERROR;
        file = openTakingError(nullptr, input, &info, &error);
    }
    if (!file) return -1;
    std::vector<short> samples(static_cast<size_t>(kScanFrames * info.channels));
    sf_count_t frames = 0;
    for (sf_count_t got = 1; got > 0; frames += got) got = sf_readf_short(file, samples.data(), kScanFrames);
    const bool whole = !cancel.load() && cdSoundFileTrouble(file).empty();
    cdCloseSoundFile(file);
    return whole ? frames : -1;
}

std::unique_ptr<CDSoundLengthScan> cdSoundLengthScan(SNDFILE* openFile) {
    CDVirtualFile* source = CDVirtualFile::sourceOf(openFile);
    if (!source) return nullptr;
    if (auto* stream = dynamic_cast<CDMpegStream*>(source))
        return std::make_unique<CDSoundLengthScan>(stream->copyOfInput(), true);
    SF_INFO info{};
    sf_command(openFile, SFC_GET_CURRENT_SF_INFO, &info, sizeof(info));
    if (plausibleFrames(info.frames, source->length()) != SF_COUNT_MAX) return nullptr;
    return std::make_unique<CDSoundLengthScan>(source->copy(), false);
}

}  // namespace tarra
