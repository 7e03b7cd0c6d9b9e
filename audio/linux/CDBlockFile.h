// A regular file read through a buffer of whole blocks, so that a reader asking for a few bytes
// at a time (libmpg123 looking for a frame header byte by byte) costs one read of the file per
// block rather than one per call. It owns the descriptor. A file system may give fewer bytes than
// asked before the end of a file (FUSE mounts, network file systems): a block is read on until it
// is full or the file ends. A read that fails is logged once, and the file ends where it failed.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "linux/CDVirtualFile.h"

namespace tarra {

class CDBlockFile : public CDVirtualFile {
public:
    static constexpr size_t kBlockBytes = 64 * 1024;

    // Takes over fd, an open regular file; name is what a failed read's log line calls it.
    CDBlockFile(int fd, std::string name);
    ~CDBlockFile() override;
    CDBlockFile(const CDBlockFile&) = delete;
    CDBlockFile& operator=(const CDBlockFile&) = delete;

    // The size the file had when it was handed over.
    sf_count_t length() const override { return m_size; }
    sf_count_t seek(sf_count_t offset, int whence) override;
    sf_count_t read(void* out, sf_count_t count) override;
    sf_count_t tell() const override { return m_position; }

    // Reads count bytes of fd at offset, fewer only at the end of the file or where a read fails
    // (*error then holds its errno, else 0). Reads that are interrupted or cut short are read on.
    static size_t readAt(int fd, off_t offset, void* out, size_t count, int* error);

private:
    // Reads the block holding the position; false when the file has nothing there.
    bool fill();

    int m_fd;
    std::string m_name;
    sf_count_t m_size = 0;
    sf_count_t m_failedAt = -1;  // where a read failed: the file ends there
    sf_count_t m_position = 0;
    std::vector<unsigned char> m_block;
    sf_count_t m_blockStart = 0;  // the file offset of m_block[0]
};

}  // namespace tarra
