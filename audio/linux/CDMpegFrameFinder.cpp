#include "linux/CDMpegFrameFinder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tarra {

namespace {

// Read at a time where a search goes on: enough for a chain check of the longest frames past any
// byte searched.
constexpr sf_count_t kLookAhead = 16 * 1024 + 4;
// Held before the bytes last asked for, so that a search going on behind a chain that failed reads
// nothing again.
constexpr sf_count_t kKeptBehind = 64 * 1024;
// The longest free-format frame looked for (libmpg123 takes none longer).
constexpr sf_count_t kMaxFreeFrameBytes = 4096;

constexpr uint32_t kSync = 0xffe00000;
// What the frames of one stream share: MPEG version, layer and sample rate.
constexpr uint32_t kAgreeing = 0x001e0c00;
// What the frames of a free-format stream share: everything before the padding bit.
constexpr uint32_t kFreeFormatSame = 0xfffffc00;

// Version bits: 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1. Layer bits: 1 III, 2 II, 3 I.
int versionOf(uint32_t h) { return static_cast<int>((h >> 19) & 3); }
int layerOf(uint32_t h) { return 4 - static_cast<int>((h >> 17) & 3); }
int bitrateIndexOf(uint32_t h) { return static_cast<int>((h >> 12) & 15); }
int rateIndexOf(uint32_t h) { return static_cast<int>((h >> 10) & 3); }
bool paddedOf(uint32_t h) { return ((h >> 9) & 1) != 0; }

bool validHeader(uint32_t h) {
    return (h & kSync) == kSync && versionOf(h) != 1 && layerOf(h) != 4 && bitrateIndexOf(h) != 15 &&
           rateIndexOf(h) != 3;
}

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t littleEndian32(const unsigned char* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

// The bytes of the padding a header asks for.
sf_count_t paddingBytes(uint32_t h) { return paddedOf(h) ? (layerOf(h) == 1 ? 4 : 1) : 0; }

// The frame's length from its header; 0 for free format, whose length the stream tells.
sf_count_t tabledFrameBytes(uint32_t h) {
    static const int kKbps[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int kRates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const int version = versionOf(h);
    const int layer = layerOf(h);
    const sf_count_t bitsPerSecond = 1000LL * kKbps[version == 3 ? 0 : 1][layer - 1][bitrateIndexOf(h)];
    const sf_count_t rate = kRates[version][rateIndexOf(h)];
    const sf_count_t padding = paddedOf(h) ? 1 : 0;
    if (bitsPerSecond == 0) return 0;
    if (layer == 1) return (12 * bitsPerSecond / rate + padding) * 4;
    const sf_count_t slots = layer == 3 && version != 3 ? 72 : 144;
    return slots * bitsPerSecond / rate + padding;
}

// The length of the ID3v2 tag whose header p holds (10 bytes), 0 when it holds none.
sf_count_t id3v2Length(const unsigned char* p) {
    if (std::memcmp(p, "ID3", 3) != 0 || p[3] == 0xff || p[4] == 0xff || ((p[6] | p[7] | p[8] | p[9]) & 0x80))
        return 0;
    const sf_count_t size = sf_count_t(p[6]) << 21 | sf_count_t(p[7]) << 14 | sf_count_t(p[8]) << 7 | p[9];
    return 10 + size + ((p[5] & 0x10) ? 10 : 0);
}

}  // namespace

CDMpegFrameFinder::CDMpegFrameFinder(CDVirtualFile& input) : m_input(input), m_dataEnd(input.length()) {}

const unsigned char* CDMpegFrameFinder::bytesAt(sf_count_t offset, sf_count_t count, sf_count_t ahead,
                                                sf_count_t* held) {
    if (offset < 0 || offset + count > m_dataEnd) return nullptr;
    const sf_count_t windowEnd = m_windowStart + static_cast<sf_count_t>(m_window.size());
    const sf_count_t wanted = std::min(std::max(count, ahead), m_dataEnd - offset);
    if (offset < m_windowStart || offset + wanted > windowEnd) {
        if (offset < m_windowStart || offset > windowEnd) {
            m_window.clear();
            m_windowStart = offset;
        } else if (offset - m_windowStart > 2 * kKeptBehind) {
            const sf_count_t drop = offset - kKeptBehind - m_windowStart;
            m_window.erase(m_window.begin(), m_window.begin() + static_cast<std::ptrdiff_t>(drop));
            m_windowStart += drop;
        }
        // Only what is asked for and not yet held: bytes past it may lie in a tag that is skipped,
        // where a read that failed would end the input for nothing.
        const sf_count_t from = m_windowStart + static_cast<sf_count_t>(m_window.size());
        const sf_count_t size = offset + wanted - from;
        const size_t kept = m_window.size();
        m_window.resize(kept + static_cast<size_t>(size));
        sf_count_t got = 0;
        if (m_input.seek(from, SEEK_SET) == from) got = m_input.read(m_window.data() + kept, size);
        m_window.resize(kept + static_cast<size_t>(got));
        // Read short of the data's end: a read failed, or the file was cut. It ends there.
        if (got < size && from + got < m_dataEnd) m_dataEnd = from + got;
        if (offset + count > m_dataEnd) return nullptr;
    }
    if (held) *held = m_windowStart + static_cast<sf_count_t>(m_window.size()) - offset;
    return m_window.data() + (offset - m_windowStart);
}

bool CDMpegFrameFinder::frameAt(sf_count_t offset, sf_count_t freeBytes, Frame* frame) {
    const unsigned char* p = bytesAt(offset, 4);
    if (!p) return false;
    const uint32_t h = bigEndian32(p);
    if (!validHeader(h)) return false;
    frame->header = h;
    frame->freeBytes = 0;
    frame->bytes = tabledFrameBytes(h);
    if (frame->bytes > 0) return true;
    if (freeBytes < 0) return false;
    if (freeBytes == 0) {
        // Free format: the frame reaches the next header like it. A byte at a time, not by memchr:
        // in junk dense in 0xFF, where such headers are many, memchr would stop at every byte.
        sf_count_t held = 0;
        p = bytesAt(offset, 4, kMaxFreeFrameBytes + 4, &held);
        const sf_count_t span = std::min(held, kMaxFreeFrameBytes + 4);
        const uint32_t same = h & kFreeFormatSame;
        for (sf_count_t at = 5; at + 4 <= span; ++at) {
            if (p[at] == 0xff && (bigEndian32(p + at) & kFreeFormatSame) == same) {
                freeBytes = at - paddingBytes(h);
                break;
            }
        }
        if (freeBytes == 0) return false;
    }
    frame->freeBytes = freeBytes;
    frame->bytes = freeBytes + paddingBytes(h);
    return true;
}

sf_count_t CDMpegFrameFinder::tagAt(sf_count_t offset) {
    const sf_count_t left = m_dataEnd - offset;
    const unsigned char* p = bytesAt(offset, std::min<sf_count_t>(left, 32));
    if (!p || left < 3) return 0;
    if (left >= 10) {
        if (const sf_count_t id3 = id3v2Length(p)) return id3;
    }
    if (left == 128 && std::memcmp(p, "TAG", 3) == 0) return 128;
    if (left >= 32 && std::memcmp(p, "APETAGEX", 8) == 0) {
        // A header (flag bit 29) tells the tag's length after it; a footer ends the tag.
        const sf_count_t length = (littleEndian32(p + 20) & (1u << 29)) ? 32 + littleEndian32(p + 12) : 32;
        return std::min(length, left);
    }
    return 0;
}

sf_count_t CDMpegFrameFinder::chainAt(sf_count_t offset, bool afterGap, Frame* last) {
    sf_count_t at = offset;
    int needed = kChainFrames;
    // Free format only where the audio begins, or after a free-format frame.
    const bool freeFormatMayBegin = m_runs.empty() || m_last.freeBytes > 0;
    for (int frames = 0;; ++frames) {
        if (frames == needed) return at;
        if (frames > 0 && (at >= m_dataEnd || tagAt(at) > 0)) {
            const int fewest = needed > kChainFrames ? kChainFrames : afterGap ? 2 : 1;
            return frames >= fewest ? at : -1;
        }
        Frame frame;
        if (!frameAt(at, frames > 0 ? freeBytesAfter(*last) : freeFormatMayBegin ? 0 : kNoFreeFormat, &frame))
            return -1;
        if (frames > 0 && (frame.header & kAgreeing) != (last->header & kAgreeing)) return -1;
        const bool continuesAudio =
            !m_runs.empty() && (frame.header & kAgreeing) == (m_last.header & kAgreeing);
        if (frames == 0 && afterGap && !continuesAudio) needed = kNewStreamChainFrames;
        *last = frame;
        at += frame.bytes;
    }
}

bool CDMpegFrameFinder::searchFrom(sf_count_t from, sf_count_t limit) {
    m_open = false;
    // The search reads ahead a look-ahead at a time, not a few bytes per candidate it tries.
    sf_count_t readTo = from;
    for (sf_count_t at = from; at < std::min(limit, m_dataEnd);) {
        if (at + kLookAhead > readTo) readTo = at + 2 * kLookAhead;
        sf_count_t held = 0;
        const unsigned char* p = bytesAt(at, 1, readTo - at, &held);
        if (!p) break;
        const sf_count_t span = std::min(held, limit - at);
        const auto* sync = static_cast<const unsigned char*>(std::memchr(p, 0xff, static_cast<size_t>(span)));
        if (!sync) {
            at += span;
            continue;
        }
        const sf_count_t candidate = at + (sync - p);
        // Most candidates in junk are no header at all: told from the bytes at hand.
        if (sync + 4 <= p + held && !validHeader(bigEndian32(sync))) {
            at = candidate + 1;
            continue;
        }
        Frame last;
        const sf_count_t end = chainAt(candidate, candidate != from, &last);
        if (end >= 0) {
            if (m_runs.size() == kMostRuns) {
                m_runs.erase(m_runs.begin(), m_runs.begin() + kMostRuns / 2);
                m_runsLetGo = true;
            }
            m_runs.push_back(Run{candidate, end});
            m_last = last;
            m_open = true;
            m_lookedTo = end;
            return true;
        }
        at = candidate + 1;
    }
    m_finished = true;
    return false;
}

CDMpegFrameFinder::Start CDMpegFrameFinder::findFirstFrame(sf_count_t within) {
    // The tags' headers alone are read: nothing of what they hold.
    sf_count_t start = 0;
    unsigned char header[10];
    while (m_input.seek(start, SEEK_SET) == start && m_input.read(header, sizeof(header)) == sizeof(header)) {
        const sf_count_t length = id3v2Length(header);
        if (length == 0) break;
        start += length;
    }
    const sf_count_t limit = start + within + 1;
    if (!searchFrom(start, limit)) return limit < m_dataEnd ? Start::NoFrameWithin : Start::NoFrame;
    m_firstFrame = m_runs.front().start;
    return Start::Found;
}

void CDMpegFrameFinder::advance() {
    if (!m_open) {
        m_finished = true;
        return;
    }
    Run& run = m_runs.back();
    const sf_count_t at = run.end;
    const sf_count_t tag = at < m_dataEnd ? tagAt(at) : 0;
    Frame frame;
    if (at < m_dataEnd && tag == 0 && frameAt(at, freeBytesAfter(m_last), &frame) &&
        (frame.header & kAgreeing) == (m_last.header & kAgreeing)) {
        run.end += frame.bytes;
        m_last = frame;
        m_lookedTo = run.end;
        return;
    }
    if (at >= m_dataEnd) {
        m_open = false;
        m_finished = true;
        return;
    }
    searchFrom(at + tag, m_dataEnd);
}

CDMpegFrameFinder::Region CDMpegFrameFinder::regionAt(sf_count_t offset) {
    if (m_runsLetGo && offset < m_runs.front().start) {
        // Before the runs kept: found again from the first frame, as the first time.
        m_runs.clear();
        m_runsLetGo = false;
        m_finished = false;
        searchFrom(m_firstFrame, m_dataEnd);
    }
    while (!m_finished && offset >= m_lookedTo) advance();
    const auto next = std::upper_bound(m_runs.begin(), m_runs.end(), offset,
                                       [](sf_count_t at, const Run& run) { return at < run.start; });
    if (next != m_runs.begin() && offset < (next - 1)->end)
        return Region{(next - 1)->start, (next - 1)->end, true};
    if (next == m_runs.end()) return Region{offset, offset, false};
    return Region{next == m_runs.begin() ? offset : (next - 1)->end, next->start, false};
}

sf_count_t CDMpegFrameFinder::copy(sf_count_t offset, void* out, sf_count_t count) {
    auto* bytes = static_cast<unsigned char*>(out);
    sf_count_t done = 0;
    while (done < count) {
        sf_count_t held = 0;
        const unsigned char* p = bytesAt(offset + done, 1, count - done, &held);
        if (!p) break;
        const sf_count_t n = std::min(held, count - done);
        std::memcpy(bytes + done, p, static_cast<size_t>(n));
        done += n;
    }
    return done;
}

}  // namespace tarra
