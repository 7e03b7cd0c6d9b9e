// Per-user directories and atomic file replacement on Linux.
#pragma once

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

// The file that path names once symbolic links are followed, each relative link from its own
// directory; a link to a missing file gives that file's path. "" (errno set) for a link loop.
std::string ccResolveSymlinks(const std::string& path);

// Replaces the file at path with data so that a reader sees either the old or the new contents,
// never a mix: a temporary file in the same directory is written, flushed to disk and renamed.
// When path is a symbolic link, the file it leads to is replaced and the link is left as it is.
// The temporary file is named path + ".tarra-save-" + six characters and stays locked (flock)
// until the rename.
bool ccWriteFileAtomically(const std::string& path, const void* data, size_t length);

// Removes the temporary files that a ccWriteFileAtomically of path left when its process was
// killed before the rename: only names of its own pattern that no running save holds locked.
void ccRemoveStaleTemporaryFiles(const std::string& path);

// Renames the file at path to path + suffix + "-N" with the first N from 1 that names no file, so
// that nothing is ever replaced. The new path, or "" (and errno set) when it could not be moved.
// A symbolic link at path is itself moved.
std::string ccMoveFileAside(const std::string& path, const char* suffix);

// Keeps the file at path as it is now under path + suffix + "-N" (first free N, nothing
// replaced): a hard link, or a copy where the file system has none. The new path, or "" (and
// errno set).
std::string ccKeepCopyOfFile(const std::string& path, const char* suffix);

// Test-only hook called inside ccWriteFileAtomically: stage 0 when half of the temporary file is
// written, stage 1 when it is complete and flushed, just before the rename.
void ccSetAtomicWriteHookForTesting(void (*hook)(int stage));

}  // namespace tarra
