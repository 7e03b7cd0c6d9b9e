// A file system whose reads come back short, or stand still (setFileReadHook), as FUSE mounts and network
// file systems may: while a ShortReads lives, every read and pread this program makes of one file (whatever
// descriptor it opened it with, on any thread) returns at most `most` bytes, every other one is first
// interrupted by a signal (EINTR) when asked, and the bytes from `failAt` up to `failUntil` cannot
// be read, as on a damaged disk: a read that starts among them fails (EIO), one that starts before
// them stops short of them.
// A file that cannot be looked at fails the test.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace tarra_test {

class ShortReads {
public:
    struct Rules {
        size_t most = 1;
        bool interrupt = false;
        off_t failAt = -1;     // below 0: no read fails
        off_t failUntil = -1;  // below 0: the end of the file
    };

    ShortReads(const std::string& path, Rules rules);
    ~ShortReads();
    ShortReads(const ShortReads&) = delete;
    ShortReads& operator=(const ShortReads&) = delete;

    // The reads of the file made so far, failed ones included.
    unsigned long reads() const;
    // The end of the furthest bytes of the file read so far.
    off_t furthest() const;
};

// Calls hook before every read and pread this program makes of the file at path (whatever
// descriptor it opened it with, on any thread), until it is set again; null for none. A file that
// cannot be looked at fails the test.
void setFileReadHook(const std::string& path, void (*hook)());

}  // namespace tarra_test
