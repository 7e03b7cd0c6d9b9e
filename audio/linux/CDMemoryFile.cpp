/*
 * Seeks and reads by copying from bytes it borrows. A copy shares those bytes but starts at
 * position 0.
 */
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

sf_count_t CDMemoryFile::readSome(void* out, sf_count_t count) {
    if (count <= 0) return 0;
    // seek keeps the position within m_size, so the subtraction cannot wrap. At the end n is 0.
    const size_t n = std::min(static_cast<size_t>(count), m_size - static_cast<size_t>(m_position));
    if (n > 0) std::memcpy(out, m_bytes + m_position, n);
    m_position += static_cast<sf_count_t>(n);
    return static_cast<sf_count_t>(n);
}

std::unique_ptr<CDVirtualFile> CDMemoryFile::copy() const {
    return std::make_unique<CDMemoryFile>(m_bytes, m_size);
}

}  // namespace tarra
