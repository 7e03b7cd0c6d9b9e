#include "linux/CDMpegStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tarra {

namespace {

// libmpg123 meets nothing but frames and the tags standing for what lies between them, except
// where that is too short for a tag's header: it searches that far for the next frame, no further.
constexpr long kSearchBetweenFrames = 16;
constexpr sf_count_t kTagHeaderBytes = 10;
// An ID3v2 tag's size is 28 bits: longer damage reads as several tags one after another.
constexpr sf_count_t kLongestTag = kTagHeaderBytes + 0x0fffffff;

bool fail(std::string* failure, const std::string& reason) {
    if (failure) *failure = "not a sound file that can be decoded (MPEG: " + reason + ")";
    return false;
}

// Byte `at` of a tag of `length` bytes that stands for damage: its header, then zeros.
unsigned char tagByte(sf_count_t at, sf_count_t length) {
    if (length < kTagHeaderBytes || at >= kTagHeaderBytes) return 0;
    const sf_count_t size = length - kTagHeaderBytes;
    const unsigned char header[kTagHeaderBytes] = {'I',
                                                   'D',
                                                   '3',
                                                   4,
                                                   0,
                                                   0,
                                                   static_cast<unsigned char>((size >> 21) & 0x7f),
                                                   static_cast<unsigned char>((size >> 14) & 0x7f),
                                                   static_cast<unsigned char>((size >> 7) & 0x7f),
                                                   static_cast<unsigned char>(size & 0x7f)};
    return header[at];
}

}  // namespace

// libmpg123's reader: the view of the input from the first frame.
struct CDMpegView {
    static mpg123_ssize_t read(void* handle, void* out, size_t count) {
        auto* stream = static_cast<CDMpegStream*>(handle);
        auto* bytes = static_cast<unsigned char*>(out);
        const sf_count_t origin = stream->m_frames.firstFrame();
        size_t done = 0;
        while (done < count) {
            const sf_count_t at = origin + stream->m_viewPosition;
            const CDMpegFrameFinder::Region region = stream->m_frames.regionAt(at);
            if (region.start == region.end) break;
            const sf_count_t n = std::min(static_cast<sf_count_t>(count - done), region.end - at);
            sf_count_t got = n;
            if (region.audio) {
                got = stream->m_frames.copy(at, bytes + done, n);
            } else {
                // As tags of at most kLongestTag bytes from the start of the damage.
                for (sf_count_t i = 0; i < n; ++i) {
                    const sf_count_t into = at + i - region.start;
                    const sf_count_t tagStart = into - into % kLongestTag;
                    bytes[done + static_cast<size_t>(i)] =
                        tagByte(into - tagStart, std::min(kLongestTag, region.end - region.start - tagStart));
                }
            }
            done += static_cast<size_t>(got);
            stream->m_viewPosition += got;
            if (got < n) break;
        }
        return static_cast<mpg123_ssize_t>(done);
    }

    static off_t seek(void* handle, off_t offset, int whence) {
        auto* stream = static_cast<CDMpegStream*>(handle);
        sf_count_t target = offset;
        if (whence == SEEK_CUR) target += stream->m_viewPosition;
        if (whence == SEEK_END || target < 0) return -1;
        stream->m_viewPosition = target;
        return static_cast<off_t>(target);
    }
};

CDMpegStream::CDMpegStream(std::unique_ptr<CDVirtualFile> input)
    : m_input(std::move(input)), m_frames(*m_input) {}

CDMpegStream::~CDMpegStream() {
    if (m_handle) mpg123_delete(m_handle);
}

bool CDMpegStream::open(SF_INFO* info, std::string* failure) {
    switch (m_frames.findFirstFrame(kFirstFrameWithin)) {
        case CDMpegFrameFinder::Start::Found:
            break;
        case CDMpegFrameFinder::Start::NoFrameWithin:
            return fail(failure,
                        "no frame found in its first " + std::to_string(kFirstFrameWithin >> 20) + " MiB");
        case CDMpegFrameFinder::Start::NoFrame: {
            const std::string trouble = m_input->trouble();
            if (trouble.empty()) return fail(failure, "no frame found");
            if (failure) *failure = trouble;
            return false;
        }
    }
    int error = MPG123_OK;
    m_handle = mpg123_new(nullptr, &error);
    if (!m_handle) return fail(failure, mpg123_plain_strerror(error));
    // Seekable without a look at the end of the view, which has none (for an ID3v1 tag), and the
    // tags standing for damage skipped, not read.
    mpg123_param(m_handle, MPG123_ADD_FLAGS,
                 MPG123_QUIET | MPG123_NO_PEEK_END | MPG123_FORCE_SEEKABLE | MPG123_SKIP_ID3V2, 0.0);
    mpg123_param(m_handle, MPG123_RESYNC_LIMIT, kSearchBetweenFrames, 0.0);
    // 16-bit samples at the stream's own rate and channels.
    mpg123_format_none(m_handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    const bool opened =
        mpg123_replace_reader_handle(m_handle, CDMpegView::read, CDMpegView::seek, nullptr) == MPG123_OK &&
        mpg123_open_handle(m_handle, this) == MPG123_OK;
    // The size of the view, for the length guessed from the bit rate.
    if (opened) mpg123_set_filesize(m_handle, static_cast<off_t>(m_input->length() - m_frames.firstFrame()));
    if (!opened || mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK) {
        const std::string trouble = m_input->trouble();
        if (trouble.empty()) return fail(failure, mpg123_strerror(m_handle));
        if (failure) *failure = trouble;
        return false;
    }
    // Later frames of another rate or channel count are converted to the first one's.
    mpg123_format_none(m_handle);
    mpg123_format(m_handle, rate, channels, MPG123_ENC_SIGNED_16);
    mpg123_frameinfo frame{};
    mpg123_info(m_handle, &frame);
    m_frameBytes = 2 * channels;
    m_layer = frame.layer;
    const off_t frames = mpg123_length(m_handle);
    info->frames = frames > 0 ? static_cast<sf_count_t>(frames) : SF_COUNT_MAX;
    info->samplerate = static_cast<int>(rate);
    info->channels = channels;
    info->format = SF_FORMAT_RAW | SF_FORMAT_PCM_16 | SF_ENDIAN_CPU;
    return true;
}

int CDMpegStream::format() const {
    const int layer = m_layer == 1   ? SF_FORMAT_MPEG_LAYER_I
                      : m_layer == 2 ? SF_FORMAT_MPEG_LAYER_II
                                     : SF_FORMAT_MPEG_LAYER_III;
    return SF_FORMAT_MPEG | layer;
}

sf_count_t CDMpegStream::length() const {
    // A whole number of frames, far beyond any sound.
    return static_cast<sf_count_t>(1) << 56;
}

sf_count_t CDMpegStream::seek(sf_count_t offset, int whence) {
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += m_position;
    if (whence == SEEK_END) return -1;
    if (target < 0 || target % m_frameBytes != 0) return -1;
    if (mpg123_seek(m_handle, static_cast<off_t>(target / m_frameBytes), SEEK_SET) < 0) return -1;
    m_position = target;
    m_ended = false;
    return target;
}

sf_count_t CDMpegStream::readSome(void* out, sf_count_t count) {
    auto* bytes = static_cast<unsigned char*>(out);
    sf_count_t done = 0;
    while (done < count && !m_ended) {
        size_t got = 0;
        const int result = mpg123_read(m_handle, bytes + done, static_cast<size_t>(count - done), &got);
        done += static_cast<sf_count_t>(got);
        if (result == MPG123_NEW_FORMAT) continue;
        // At the end, or failed: another read would search the input again.
        if (result != MPG123_OK || got == 0) m_ended = true;
    }
    m_position += done;
    return done;
}

}  // namespace tarra
