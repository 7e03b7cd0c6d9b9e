#include "linux/CDMemoryFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tarra {

sf_count_t CDMemoryFile::seek(sf_count_t offset, int whence) {
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += m_position;
    if (whence == SEEK_END) target += length();
    if (target < 0 || target > length()) return -1;
    m_position = target;
    return target;
}

sf_count_t CDMemoryFile::read(void* out, sf_count_t count) {
    if (count <= 0) return 0;
    const size_t n = std::min(static_cast<size_t>(count), m_size - static_cast<size_t>(m_position));
    if (n > 0) std::memcpy(out, m_bytes + m_position, n);
    m_position += static_cast<sf_count_t>(n);
    return static_cast<sf_count_t>(n);
}

bool CDMemoryFile::readAt(off_t offset, unsigned char* out, size_t count) const {
    if (offset < 0 || static_cast<size_t>(offset) > m_size || count > m_size - static_cast<size_t>(offset))
        return false;
    std::memcpy(out, m_bytes + offset, count);
    return true;
}

}  // namespace tarra
