// A regular file read through a buffer of whole blocks, so that a reader asking for a few bytes
// at a time (libmpg123 looking for a frame header byte by byte) costs one read of the file per
// block rather than one per call. It owns the descriptor.
#pragma once

#include <cstddef>
#include <vector>

#include "linux/CDVirtualFile.h"

namespace tarra {

class CDBlockFile : public CDVirtualFile {
public:
    static constexpr size_t kBlockBytes = 64 * 1024;

    // Takes over fd, an open regular file.
    explicit CDBlockFile(int fd);
    ~CDBlockFile() override;
    CDBlockFile(const CDBlockFile&) = delete;
    CDBlockFile& operator=(const CDBlockFile&) = delete;

    // The size the file had when it was handed over.
    sf_count_t length() const override { return m_size; }
    sf_count_t seek(sf_count_t offset, int whence) override;
    sf_count_t read(void* out, sf_count_t count) override;
    sf_count_t tell() const override { return m_position; }

private:
    // Reads the block holding the position; false when the file has nothing there.
    bool fill();

    int m_fd;
    sf_count_t m_size = 0;
    sf_count_t m_position = 0;
    std::vector<unsigned char> m_block;
    sf_count_t m_blockStart = 0;  // the file offset of m_block[0]
};

}  // namespace tarra
