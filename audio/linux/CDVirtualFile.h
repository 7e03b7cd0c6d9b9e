// What a sound file opened through libsndfile's virtual I/O reads from (a file read in blocks, bytes
// in memory, or frames decoded from MPEG audio), and what the MPEG decoder reads its input from.
// libsndfile holds no owner for a source it opened: it is kept here until the file closes.
#pragma once

#include <sndfile.h>

#include <functional>
#include <memory>
#include <string>

namespace tarra {

class CDVirtualFile {
public:
    virtual ~CDVirtualFile() = default;

    // Runs a try of libsndfile's open (under a lock of the caller's) and returns what it returned.
    using OpenTry = std::function<SNDFILE*(const std::function<SNDFILE*()>& open)>;

    // Opens file through libsndfile's virtual I/O and keeps it until close. Null when libsndfile
    // refuses it (its reason in sf_error(nullptr)); file is then left with the caller.
    static SNDFILE* open(std::unique_ptr<CDVirtualFile>& file, SF_INFO* info);
    // The same in tries that read nothing of file, so that a lock held across each is never held
    // across a read: a try is given the bytes read before it, and one that asks for others is
    // undone, and they are read before the next try, outside openTry.
    static SNDFILE* open(std::unique_ptr<CDVirtualFile>& file, SF_INFO* info, const OpenTry& openTry);
    // Closes any file libsndfile opened; the source of one opened through open goes after it.
    static void close(SNDFILE* file);
    // The source of a file opened through open, null for any other. It stays until close.
    static CDVirtualFile* sourceOf(SNDFILE* file);

    virtual sf_count_t length() const = 0;
    // The new position, or -1 (the position unchanged) when it cannot be reached.
    virtual sf_count_t seek(sf_count_t offset, int whence) = 0;
    virtual sf_count_t tell() const = 0;
    // count bytes, fewer only at the end or where reading fails. A source may give fewer than
    // asked before its end (a file system's short read, a slow reader): this is the one place that
    // reads on, until count bytes or until the source gives nothing.
    sf_count_t read(void* out, sf_count_t count);
    // Why reading ended before the end of the source (a read that failed, a file cut while it was
    // read), empty when it did not.
    virtual std::string trouble() const { return std::string(); }
    // A source reading the same bytes from the start with a position of its own, for another
    // thread while this one is read (it touches only what was fixed when this one was made); null
    // when none can be made.
    virtual std::unique_ptr<CDVirtualFile> copy() const { return nullptr; }

protected:
    // Up to count bytes from the position; 0 at the end or after a failure.
    virtual sf_count_t readSome(void* out, sf_count_t count) = 0;
};

}  // namespace tarra
