// Bytes in memory read as a file: by libsndfile through its virtual I/O, or by libmpg123. They are
// not copied: they must outlive the reader.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "linux/CDVirtualFile.h"

namespace tarra {

class CDMemoryFile : public CDVirtualFile {
public:
    CDMemoryFile(const void* bytes, size_t size)
        : m_bytes(static_cast<const unsigned char*>(bytes)), m_size(size) {}

    sf_count_t length() const override { return static_cast<sf_count_t>(m_size); }
    sf_count_t seek(sf_count_t offset, int whence) override;
    sf_count_t read(void* out, sf_count_t count) override;
    sf_count_t tell() const override { return m_position; }

    // Exactly count bytes at offset, wherever the reader stands.
    bool readAt(off_t offset, unsigned char* out, size_t count) const;

private:
    const unsigned char* m_bytes;
    size_t m_size;
    sf_count_t m_position = 0;
};

}  // namespace tarra
