#include "linux/CDMpegStream.h"

#include <cstdio>

namespace tarra {

namespace {

// No limit: a limit ends the sound at the first damage longer than it. The search goes through
// junk once per pass, reading the input in blocks, and costs less per byte than decoding sound
// (bench_music, BM_DamagedMp3).
constexpr long kResyncLimit = -1;

bool fail(std::string* failure, const char* reason) {
    if (failure) *failure = std::string("not a sound file that can be decoded (MPEG: ") + reason + ")";
    return false;
}

mpg123_ssize_t inputRead(void* input, void* out, size_t count) {
    return static_cast<mpg123_ssize_t>(
        static_cast<CDVirtualFile*>(input)->read(out, static_cast<sf_count_t>(count)));
}

off_t inputSeek(void* input, off_t offset, int whence) {
    return static_cast<off_t>(static_cast<CDVirtualFile*>(input)->seek(offset, whence));
}

}  // namespace

CDMpegStream::~CDMpegStream() {
    if (m_handle) mpg123_delete(m_handle);
}

bool CDMpegStream::open(SF_INFO* info, std::string* failure) {
    int error = MPG123_OK;
    m_handle = mpg123_new(nullptr, &error);
    if (!m_handle) return fail(failure, mpg123_plain_strerror(error));
    mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_param(m_handle, MPG123_RESYNC_LIMIT, kResyncLimit, 0.0);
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
    // Seekable, so that libmpg123 finds the length and playback can start over.
    const bool opened = mpg123_replace_reader_handle(m_handle, inputRead, inputSeek, nullptr) == MPG123_OK &&
                        mpg123_open_handle(m_handle, m_input.get()) == MPG123_OK;
    if (!opened || mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK) {
        const std::string trouble = m_input->trouble();
        if (!trouble.empty()) {
            if (failure) *failure = trouble;
            return false;
        }
        // libmpg123 calls a search that reached the end of the input without a frame a read error.
        if (mpg123_errcode(m_handle) == MPG123_ERR_READER && m_input->tell() >= m_input->length())
            return fail(failure, "no frame found");
        return fail(failure, mpg123_strerror(m_handle));
    }
    // Later frames of another rate or channel count are converted to the first one's.
    mpg123_format_none(m_handle);
    mpg123_format(m_handle, rate, channels, MPG123_ENC_SIGNED_16);
    mpg123_frameinfo frame{};
    mpg123_info(m_handle, &frame);
    m_frameBytes = 2 * channels;
    // Without a scan the length is a header's word or a guess from the first frame's bit rate: a
    // variable-rate file without a length header, or files joined one after another, would be
    // cut where the guess ends. The scan reads frame headers only, and fills the seek index.
    mpg123_scan(m_handle);
    const off_t frames = mpg123_length(m_handle);
    m_length = frames > 0 ? static_cast<sf_count_t>(frames) * m_frameBytes : 0;
    info->samplerate = static_cast<int>(rate);
    info->channels = channels;
    info->format = SF_FORMAT_RAW | SF_FORMAT_PCM_16 | SF_ENDIAN_CPU;
    m_layer = frame.layer;
    return true;
}

int CDMpegStream::format() const {
    const int layer = m_layer == 1   ? SF_FORMAT_MPEG_LAYER_I
                      : m_layer == 2 ? SF_FORMAT_MPEG_LAYER_II
                                     : SF_FORMAT_MPEG_LAYER_III;
    return SF_FORMAT_MPEG | layer;
}

sf_count_t CDMpegStream::seek(sf_count_t offset, int whence) {
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += m_position;
    if (whence == SEEK_END) target += m_length;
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
