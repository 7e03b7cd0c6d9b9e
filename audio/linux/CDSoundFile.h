// Opening sound files for decoding (from a path or from memory, MPEG audio through the engine's own
// quiet decoder), what an open file's length is worth, and why its data ended early.
#pragma once

#include <sndfile.h>

#include <cstddef>
#include <string>

namespace tarra {

// Opens a sound file for reading, as libsndfile recognises it by its content, except that MPEG
// audio (and a .mp3 libsndfile recognises as nothing else) is decoded by a libmpg123 that prints
// nothing (libsndfile's prints its complaints about a damaged file to stderr), so the caller's
// line is the only one naming the file. The path is opened once and must be a regular file; that
// descriptor is what is read, in blocks. info tells the file's format, and its frames the length
// the file tells, SF_COUNT_MAX when it tells none that can be true. Null when nothing opened, and
// *failure (may be null) then says why: a read that failed is named as such. Close it with
// cdCloseSoundFile.
SNDFILE* cdOpenSoundFile(const char* path, SF_INFO* info, std::string* failure);
// The same for the bytes of a sound file in memory, which are read in place: they must stay until
// the file is closed.
SNDFILE* cdOpenSoundData(const void* bytes, size_t size, SF_INFO* info, std::string* failure);
// Closes what cdOpenSoundFile or cdOpenSoundData opened.
void cdCloseSoundFile(SNDFILE* file);

// Whether info.frames, as the file opened, is the number of frames it decodes to: not for an
// unknown length.
bool cdSoundLengthIsExact(SNDFILE* file, const SF_INFO& info);
// Why the file's data ended before its end, as far as it was read: a read that failed (with the
// byte and the reason) or a file cut since it was opened. Empty when it did not. On the thread that
// reads the file.
std::string cdSoundFileTrouble(SNDFILE* file);

// The line of a sound (kind "sound" or "music") that ended at frame `frames`, against the length
// info.frames (or that it is unknown), with `why` when there is a reason.
std::string cdSoundEndText(const char* kind, const std::string& name, sf_count_t frames, const SF_INFO& info,
                           const std::string& why);

// Tests only: told on the thread that opens, once the path is open and found a regular file
// (nothing read yet), and once libsndfile has tried the file and its reason, if it refused it, is
// taken (path null for sound in memory). Null for none.
enum class CDSoundOpenStage { Checked, Opened };
void cdSetSoundOpenHookForTesting(void (*hook)(CDSoundOpenStage stage, const char* path));

}  // namespace tarra
