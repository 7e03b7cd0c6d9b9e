// Per-user directories, and the file handling of the settings files on Linux: where a path leads,
// reading a small file, atomic replacement, and keeping files aside. Everything here follows a
// symbolic link to read, replaces nothing but regular files (through links, only those of the
// links' owner), and moves only what stands at the path it is given, never what a link leads to.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace tarra {

// Base directory from an XDG variable (used only when absolute), else $HOME + fallback
// (for example "/.cache"), without a trailing "/".
std::string ccXdgDirectory(const char* variable, const char* homeFallback);

// Creates the directory and its parents (mode 0700 for new ones); true when it exists afterwards.
bool ccMakeDirectories(const std::string& path);
// The folder of a path: "." for a bare name, "/" for a file at the root.
std::string ccDirectoryOf(const std::string& path);

// The owner ccResolveSymlinks gives for links of more than one owner.
constexpr uid_t kCCMixedOwners = static_cast<uid_t>(-1);

// The file that path names once symbolic links are followed, each relative link from its own
// directory; a link to a missing file gives that file's path. "" (errno set) for a link loop.
// owner, when given and path is a link, is set to the links' owner (kCCMixedOwners when the
// links on the way have different owners).
std::string ccResolveSymlinks(const std::string& path, uid_t* owner = nullptr);

// What a path leads to once its symbolic links are followed.
struct ccFileTarget {
    enum Kind {
        kMissing,       // nothing there yet, and a file can be made there
        kRegular,       // a regular file
        kOther,         // a folder, FIFO, device or socket
        kUnfollowable,  // a link loop, a link into a missing folder, a path that cannot be looked at
    };
    Kind kind = kMissing;
    // The file reached: the path itself when it is no link; "" when unfollowable.
    std::string path;
    // The path is a symbolic link.
    bool linked = false;
    // Reached through links, it (or, not made yet, its folder) belongs to another user than the
    // links: it may be read, but is never replaced, moved or made.
    bool otherOwner = false;
    // kUnfollowable: why (ELOOP, ENOENT for a missing folder, EACCES...).
    int error = 0;
    // lstat of the file reached (kRegular, kOther), or of the path when it cannot be followed.
    struct stat info = {};

    // A regular file, or none yet, that a write may replace or make.
    bool canBeReplaced() const { return (kind == kMissing || kind == kRegular) && !otherOwner; }
    // "a folder", "a FIFO", "a device", "a socket"... for kOther.
    const char* kindName() const;
    // Why the file cannot be used, for a log line: "it links to a folder", "Too many levels of
    // symbolic links"...
    std::string problem() const;
};
ccFileTarget ccFindFileTarget(const std::string& path);

// The outcome of reading a small regular file whole.
struct ccFileContents {
    enum Status {
        kRead,
        kMissing,
        kNotRegular,  // found to be no regular file once opened
        kTooLarge,    // larger than the limit; info.st_size tells how large
        kFailed,      // could not be read for a reason other than its contents; error tells why
    };
    Status status = kMissing;
    int error = 0;
    struct stat info = {};
    std::string bytes;
};
// Reads the file at path (a final symbolic link is not followed), when it is a regular file of at
// most limit bytes. Nothing waits: a FIFO that takes the path meanwhile is refused, not read.
ccFileContents ccReadFileWithin(const std::string& path, unsigned long long limit);

// Whether two stats describe the same file with the same contents, as far as size and
// modification time tell.
bool ccSameFileVersion(const struct stat& a, const struct stat& b);

// Replaces the file at path with data so that a reader sees either the old or the new contents,
// never a mix: a temporary file in the same directory is written, flushed to disk and renamed.
// When path is a symbolic link, the file it leads to is replaced and the link is left as it is.
// Only a regular file is ever replaced, and through a link only one of the links' owner (or made
// in a folder of theirs): anything else there is left alone and the write fails.
// The new file keeps the mode (every bit the system lets its owner set) and, where allowed, the
// owner of the file it replaces; a file made new has mode 0600. Temporary files that earlier writes of path
// left are swept first. The temporary file, beside the file replaced, is made as its name + ".tarra-new-" +
// six characters and locked (flock) before it takes the name the sweep looks at, its name +
// ".tarra-save-" + the same six; the lock is held until the rename.
bool ccWriteFileAtomically(const std::string& path, const void* data, size_t length);

// Removes the temporary files that a ccWriteFileAtomically of path left when its process was
// killed before the rename: only names of its own pattern that no running write holds locked,
// and of the first name only empty ones unchanged for ten minutes.
void ccRemoveStaleTemporaryFiles(const std::string& path);

// Renames the file at path to path + suffix + "-N" with the first N from 1 that names no file, so
// that nothing is ever replaced. The new path, or "" (and errno set) when it could not be moved.
// A symbolic link at path is itself moved.
std::string ccMoveFileAside(const std::string& path, const char* suffix);

// Copies the regular file at path as it is now to path + suffix + "-N" (first free N, nothing
// replaced), with its mode: a hard link, or a copy where the file system has none. The new path,
// or "" (and errno set; EINVAL when path is no regular file).
std::string ccCopyFileAside(const std::string& path, const char* suffix);

// Test-only hook called inside ccWriteFileAtomically at each stage below.
enum ccAtomicWriteStage {
    kCCAtomicWriteHalfWritten = 0,  // half of the temporary file is written
    kCCAtomicWriteFlushed = 1,      // it is complete and flushed, just before the rename
    kCCAtomicWriteCreated = 2,      // it exists, before it is locked and named
};
void ccSetAtomicWriteHookForTesting(void (*hook)(int stage));

// Test-only: ccReadFileWithin of path fails with error (0 ends it), as a disk or the system can.
void ccSetFileReadErrorForTesting(const std::string& path, int error);

}  // namespace tarra
