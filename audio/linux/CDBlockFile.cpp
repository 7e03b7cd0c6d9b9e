#include "linux/CDBlockFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/CCCommon.h"

namespace tarra {

CDBlockFile::CDBlockFile(int fd, std::string name) : m_fd(fd), m_name(std::move(name)) {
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

size_t CDBlockFile::readAt(int fd, off_t offset, void* out, size_t count, int* error) {
    auto* bytes = static_cast<unsigned char*>(out);
    size_t done = 0;
    *error = 0;
    while (done < count) {
        const ssize_t got = pread(fd, bytes + done, count - done, offset + static_cast<off_t>(done));
        if (got > 0) {
            done += static_cast<size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            *error = errno;
            break;
        }
    }
    return done;
}

bool CDBlockFile::fill() {
    m_blockStart = m_position - m_position % static_cast<sf_count_t>(kBlockBytes);
    sf_count_t wanted = static_cast<sf_count_t>(kBlockBytes);
    if (m_failedAt >= 0) wanted = std::max<sf_count_t>(0, std::min(wanted, m_failedAt - m_blockStart));
    m_block.resize(static_cast<size_t>(wanted));
    int error = 0;
    const size_t got = readAt(m_fd, static_cast<off_t>(m_blockStart), m_block.data(), m_block.size(), &error);
    m_block.resize(got);
    if (error != 0) {
        const sf_count_t at = m_blockStart + static_cast<sf_count_t>(got);
        if (m_failedAt < 0) {
            CCLog("cannot read sound %s at byte %lld: %s", m_name.c_str(), static_cast<long long>(at),
                  std::strerror(error));
        }
        m_failedAt = m_failedAt < 0 ? at : std::min(m_failedAt, at);
    }
    return m_position - m_blockStart < static_cast<sf_count_t>(m_block.size());
}

}  // namespace tarra
