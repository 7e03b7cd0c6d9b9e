// Bytes in memory read as a file: by libsndfile through its virtual I/O, or by the MPEG decoder.
// They are not copied: they must outlive the reader and every copy of it.
#pragma once

#include <cstddef>
#include <memory>

#include "linux/CDVirtualFile.h"

namespace tarra {

class CDMemoryFile : public CDVirtualFile {
public:
    CDMemoryFile(const void* bytes, size_t size)
        : m_bytes(static_cast<const unsigned char*>(bytes)), m_size(size) {}

    sf_count_t length() const override { return static_cast<sf_count_t>(m_size); }
    sf_count_t seek(sf_count_t offset, int whence) override;
    sf_count_t tell() const override { return m_position; }
    std::unique_ptr<CDVirtualFile> copy() const override;

protected:
    sf_count_t readSome(void* out, sf_count_t count) override;

private:
    const unsigned char* m_bytes;
    size_t m_size;
    sf_count_t m_position = 0;
};

}  // namespace tarra
