/*
 * Reads a regular file through a cache of one aligned 64 KiB block, taking every byte with pread.
 * seek only moves a position held within the size at hand-over. readSome serves reads from the
 * block, refills the block around the position, or reads requests of a block or more straight into
 * the caller's memory. readFile sets where the file ends after a failure or a cut, and trouble
 * reports the first of these. A copy gets its own descriptor, position, block and trouble state,
 * but keeps the size.
 */
#include "linux/CDBlockFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarra {

namespace {

// A failed fstat gives size 0, so any seek to a nonzero offset then fails.
sf_count_t sizeOf(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 ? static_cast<sf_count_t>(status.st_size) : 0;
}

}  // namespace

CDBlockFile::CDBlockFile(int fd) : CDBlockFile(fd, sizeOf(fd)) {}

CDBlockFile::CDBlockFile(int fd, sf_count_t size) : m_fd(fd), m_size(size) {}

CDBlockFile::~CDBlockFile() { ::close(m_fd); }

// Only the position moves, with no file call. A target outside 0..m_size returns -1 and leaves it
// as it was: with size 1000 and position 300, seek(-400, SEEK_CUR) aims at -100 and fails.
sf_count_t CDBlockFile::seek(sf_count_t offset, int whence) {
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += m_position;
    if (whence == SEEK_END) target += m_size;
    if (target < 0 || target > m_size) return -1;
    m_position = target;
    return target;
}

sf_count_t CDBlockFile::readSome(void* out, sf_count_t count) {
    // Once the file has ended at m_endsAt, reads are clipped there. At or past it the count is 0
    // or negative, and the read returns 0.
    if (m_endsAt >= 0) count = std::min(count, m_endsAt - m_position);
    if (count <= 0) return 0;
    sf_count_t at = m_position - m_blockStart;
    if (at < 0 || at >= static_cast<sf_count_t>(m_block.size())) {
        // As much as a block or more: straight into the reader's memory.
        if (count >= static_cast<sf_count_t>(kBlockBytes)) {
            // A single pread, so a short result is returned as it is and not topped up.
            const sf_count_t got = readFile(m_position, out, count, true);
            m_position += got;
            return got;
        }
        // The whole block holding the position; from the position when that fails before it: what
        // was read ahead but not asked for fails nothing.
        m_blockStart = m_position - m_position % static_cast<sf_count_t>(kBlockBytes);
        m_block.resize(kBlockBytes);
        // ends is false here: a failure over bytes before the position, which nobody asked for,
        // must not end the file.
        m_block.resize(static_cast<size_t>(readFile(m_blockStart, m_block.data(), kBlockBytes, false)));
        if (m_blockStart + static_cast<sf_count_t>(m_block.size()) <= m_position) {
            m_blockStart = m_position;
            m_block.resize(kBlockBytes);
            m_block.resize(static_cast<size_t>(readFile(m_position, m_block.data(), kBlockBytes, true)));
        }
        at = m_position - m_blockStart;
    }
    // Limited to what the block holds past the position. A block cut short at the file's end gives
    // 0, which the reader sees as the end.
    const sf_count_t n = std::min(count, static_cast<sf_count_t>(m_block.size()) - at);
    if (n <= 0) return 0;
    std::memcpy(out, m_block.data() + at, static_cast<size_t>(n));
    m_position += n;
    return n;
}

sf_count_t CDBlockFile::readFile(sf_count_t offset, void* out, sf_count_t count, bool ends) {
    ssize_t got = 0;
    do {
        // pread leaves the descriptor's offset alone, which is what lets copies read
        // independently.
        got = pread(m_fd, out, static_cast<size_t>(count), static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got > 0) return got;
    // Nothing before the size the file had: it failed, or it was cut since.
    if (ends && (got < 0 || offset < m_size)) {
        // Only the first place is kept. An errno of 0 marks a cut rather than a failed read.
        if (m_troubleAt < 0) {
            m_troubleAt = offset;
            m_troubleError = got < 0 ? errno : 0;
        }
        // The end only moves earlier: the smallest failing offset wins.
        m_endsAt = m_endsAt < 0 ? offset : std::min(m_endsAt, offset);
    }
    return 0;
}

std::string CDBlockFile::trouble() const {
    if (m_troubleAt < 0) return std::string();
    // snprintf cuts a longer message to fit the 160 bytes.
    char text[160];
    if (m_troubleError != 0) {
        std::snprintf(text, sizeof(text), "cannot read the file at byte %lld: %s",
                      static_cast<long long>(m_troubleAt), std::strerror(m_troubleError));
    } else {
        std::snprintf(text, sizeof(text), "the file ends at byte %lld, cut since it was opened at %lld bytes",
                      static_cast<long long>(m_troubleAt), static_cast<long long>(m_size));
    }
    return text;
}

std::unique_ptr<CDVirtualFile> CDBlockFile::copy() const {
    // Returns null when the descriptor cannot be duplicated. The copy starts at position 0 and
    // takes the stored size without checking the file again.
    const int fd = fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    return std::unique_ptr<CDVirtualFile>(new CDBlockFile(fd, m_size));
}

}  // namespace tarra
