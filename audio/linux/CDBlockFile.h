// A regular file read through a buffer of one block, so that a reader asking for a few bytes at a
// time (libsndfile parsing a header, libmpg123 reading frame by frame) costs one read of the file
// per block rather than one per call. It owns the descriptor and reads it with pread only, so that
// a copy (another descriptor of the same file) reads with a position of its own. A read of the file
// that fails, or that finds it ending before the size it had when it was handed over (cut since),
// ends it there for good: the first such place and its reason are kept for trouble(), and nothing
// is logged. Bytes read ahead that the reader did not ask for fail nothing.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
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
    sf_count_t tell() const override { return m_position; }
    std::string trouble() const override;
    std::unique_ptr<CDVirtualFile> copy() const override;

protected:
    sf_count_t readSome(void* out, sf_count_t count) override;

private:
    CDBlockFile(int fd, sf_count_t size);
    // One read of the file at offset, made again when interrupted; 0 where the file ends, fails
    // or was cut, which then ends it when `ends`.
    sf_count_t readFile(sf_count_t offset, void* out, sf_count_t count, bool ends);

    int m_fd;
    sf_count_t m_size = 0;
    sf_count_t m_position = 0;
    std::vector<unsigned char> m_block;
    sf_count_t m_blockStart = 0;  // the file offset of m_block[0]
    sf_count_t m_endsAt = -1;     // where a failed read or a cut ended the file
    sf_count_t m_troubleAt = -1;  // the first of those, and its errno (0: a cut)
    int m_troubleError = 0;
};

}  // namespace tarra
