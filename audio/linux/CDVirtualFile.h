// What a sound file opened through libsndfile's virtual I/O reads from (bytes in memory, or frames
// decoded from MPEG audio), and what the MPEG stream reads its input from (a file read in blocks, or
// bytes in memory). libsndfile holds no owner for a source it opened: it is kept here until the
// file closes.
#pragma once

#include <sndfile.h>

#include <memory>

namespace tarra {

class CDVirtualFile {
public:
    virtual ~CDVirtualFile() = default;

    // Opens file through libsndfile's virtual I/O and keeps it until close; null (file dropped,
    // libsndfile's reason in sf_error) when libsndfile refuses it.
    static SNDFILE* open(std::unique_ptr<CDVirtualFile> file, SF_INFO* info);
    // Closes any file libsndfile opened; the source of one opened through open goes after it.
    static void close(SNDFILE* file);

    virtual sf_count_t length() const = 0;
    // The new position, or -1 (the position unchanged) when it cannot be reached.
    virtual sf_count_t seek(sf_count_t offset, int whence) = 0;
    // Up to count bytes, 0 at the end or after a failure. Fewer is not the end: what libsndfile
    // and libmpg123 read through a source is read on until it gives 0.
    virtual sf_count_t read(void* out, sf_count_t count) = 0;
    virtual sf_count_t tell() const = 0;
};

}  // namespace tarra
