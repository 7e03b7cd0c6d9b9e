#include "linux/CDBlockFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarra {

CDBlockFile::CDBlockFile(int fd) : m_fd(fd) {
    struct stat status {};
    if (fstat(fd, &status) == 0) m_size = static_cast<sf_count_t>(status.st_size);
}

CDBlockFile::~CDBlockFile() { ::close(m_fd); }

sf_count_t CDBlockFile::seek(sf_count_t offset, int whence) {
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += m_position;
    if (whence == SEEK_END) target += m_size;
    if (target < 0 || target > m_size) return -1;
    m_position = target;
    return target;
}

sf_count_t CDBlockFile::read(void* out, sf_count_t count) {
    auto* bytes = static_cast<unsigned char*>(out);
    sf_count_t done = 0;
    while (done < count) {
        const sf_count_t at = m_position - m_blockStart;
        if (at < 0 || at >= static_cast<sf_count_t>(m_block.size())) {
            if (!fill()) break;
            continue;
        }
        const sf_count_t n = std::min(count - done, static_cast<sf_count_t>(m_block.size()) - at);
        std::memcpy(bytes + done, m_block.data() + at, static_cast<size_t>(n));
        done += n;
        m_position += n;
    }
    return done;
}

bool CDBlockFile::fill() {
    m_blockStart = m_position - m_position % static_cast<sf_count_t>(kBlockBytes);
    m_block.resize(kBlockBytes);
    ssize_t got = 0;
    do {
        got = pread(m_fd, m_block.data(), kBlockBytes, static_cast<off_t>(m_blockStart));
    } while (got < 0 && errno == EINTR);
    m_block.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return m_position - m_blockStart < static_cast<sf_count_t>(m_block.size());
}

}  // namespace tarra
