// Opening sound files for decoding (from a path or from memory, MPEG audio through the engine's own
// quiet decoder), and the line of a sound that ends before its file.
#pragma once

#include <sndfile.h>

#include <cstddef>
#include <string>

namespace tarra {

// Opens a sound file for reading, as libsndfile recognises it by its content, except that MPEG
// audio (and a .mp3 libsndfile recognises as nothing else) is decoded by a libmpg123 that prints
// nothing (libsndfile's prints its complaints about a damaged file to stderr), so the caller's
// line is the only one naming the file. The path is opened once and must be a regular file; that
// descriptor is what is read. info tells the file's format. Null when nothing opened, and
// *failure (may be null) then says why. Close it with cdCloseSoundFile.
SNDFILE* cdOpenSoundFile(const char* path, SF_INFO* info, std::string* failure);
// The same for the bytes of a sound file in memory, which are read in place: they must stay until
// the file is closed.
SNDFILE* cdOpenSoundData(const void* bytes, size_t size, SF_INFO* info, std::string* failure);
// Closes what cdOpenSoundFile or cdOpenSoundData opened.
void cdCloseSoundFile(SNDFILE* file);

// The log line of a sound (kind "sound" or "music") that gave only `frames` of the frames its file
// told when it opened: where it ended, in seconds and frames.
std::string cdEndedEarlyText(const char* kind, const std::string& name, sf_count_t frames,
                             const SF_INFO& info);

// Tests only: told on the thread that opens, once the path is open and found a regular file
// (nothing read yet), and once libsndfile has tried the file and its reason, if it refused it, is
// taken (path null for sound in memory). Null for none.
enum class CDSoundOpenStage { Checked, Opened };
void cdSetSoundOpenHookForTesting(void (*hook)(CDSoundOpenStage stage, const char* path));

}  // namespace tarra
