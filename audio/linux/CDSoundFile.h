// Opening sound files for decoding (from a path or from memory, MPEG audio through the engine's own
// quiet decoder), what an open file's length is worth, why its data ended early, and the exact
// length of a sound measured apart from the file that plays it.
#pragma once

#include <sndfile.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace tarra {

class CDVirtualFile;

// Opens a sound file for reading, as libsndfile recognises it by its content, except that MPEG
// audio (and a .mp3 libsndfile recognises as nothing else) is decoded by a libmpg123 that prints
// nothing (libsndfile's prints its complaints about a damaged file to stderr), so the caller's
// line is the only one naming the file. The path is opened once and must be a regular file; that
// descriptor is what is read, in blocks. info tells the file's format, and its frames the length
// the file tells: exact, except for MPEG audio (see cdSoundLengthIsExact), and SF_COUNT_MAX when
// the file tells none that can be true. Null when nothing opened, and *failure (may be null) then
// says why: a read that failed is named as such. Close it with cdCloseSoundFile.
SNDFILE* cdOpenSoundFile(const char* path, SF_INFO* info, std::string* failure);
// cdOpenSoundFile in two steps, so that what reads the file can run on another thread: the first
// opens the path and checks it, reading nothing, and gives the descriptor (-1 with *failure when
// it is no regular file); the second takes the descriptor over and opens the sound it holds. Once
// *cancel (may be null) is set, the open reads nothing more and fails; an open that succeeded is
// never cut short by it.
int cdOpenSoundPath(const char* path, std::string* failure);
SNDFILE* cdOpenSoundDescriptor(int fd, const char* path, SF_INFO* info, std::string* failure,
                               const std::atomic<bool>* cancel = nullptr);
// The same for the bytes of a sound file in memory, which are read in place: they must stay until
// the file is closed.
SNDFILE* cdOpenSoundData(const void* bytes, size_t size, SF_INFO* info, std::string* failure,
                         const std::atomic<bool>* cancel = nullptr);
// Closes what cdOpenSoundFile or cdOpenSoundData opened.
void cdCloseSoundFile(SNDFILE* file);

// Whether info.frames, as the file opened, is the number of frames it decodes to. Not for MPEG
// audio, whose length is its header's word or a guess from its bit rate, nor for an unknown one.
bool cdSoundLengthIsExact(SNDFILE* file, const SF_INFO& info);
// Why the file's data ended before its end, as far as it was read: a read that failed (with the
// byte and the reason) or a file cut since it was opened. Empty when it did not. On the thread that
// reads the file.
std::string cdSoundFileTrouble(SNDFILE* file);

// The line of a sound (kind "sound" or "music") that ended at frame `frames`, against the length
// info.frames (exact or not, or unknown), with `why` when there is a reason.
std::string cdSoundEndText(const char* kind, const std::string& name, sf_count_t frames, const SF_INFO& info,
                           bool lengthExact, const std::string& why);

// Measures how many frames an open sound decodes to, exactly as its open file gives them (MPEG
// audio through the same frame finder and libmpg123 settings, the same gapless cut), by decoding a
// copy of it to the end: another descriptor of the file, or the same bytes in memory (which must
// then outlive the scan too). The open file is not touched: measure may run on any thread while
// another decodes the open file.
class CDSoundLengthScan {
public:
    CDSoundLengthScan(std::unique_ptr<CDVirtualFile> input, bool mpeg);
    ~CDSoundLengthScan();
    CDSoundLengthScan(const CDSoundLengthScan&) = delete;
    CDSoundLengthScan& operator=(const CDSoundLengthScan&) = delete;

    // The frames of the sound, or -1 when cancel was set (looked at before each read of the file)
    // or the sound cannot be read to its end. Takes as long as decoding the whole sound: not on the
    // main thread. Once only.
    sf_count_t measure(const std::atomic<bool>& cancel);

private:
    std::unique_ptr<CDVirtualFile> m_input;
    bool m_mpeg;
};

// A scan of the open file's length, or null when the length it told is already exact. Reads
// nothing; on the thread that opened the file, before another thread reads it.
std::unique_ptr<CDSoundLengthScan> cdSoundLengthScan(SNDFILE* openFile);

// Tests only: told once the path is open and found a regular file (nothing read yet), on the
// thread that checked it, and once libsndfile has tried the file and its reason, if it refused it,
// is taken (path null for sound in memory), on the thread that opens it. Null for none.
enum class CDSoundOpenStage { Checked, Opened };
void cdSetSoundOpenHookForTesting(void (*hook)(CDSoundOpenStage stage, const char* path));
// Tests only: called before every read a length scan makes, on the thread that measures; null for
// none.
void cdSetLengthScanReadHookForTesting(void (*hook)());

}  // namespace tarra
