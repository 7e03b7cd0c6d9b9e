/*
 * Decodes music from a libsndfile handle in chunks, looping or not, and logs once when the sound
 * ends short of its exact length, with an error, or with no length known. decodeChunk reads
 * through readFile, which counts each read and calls a test hook. When a looping sound ends within
 * a chunk, keepInMemory reads it whole and repeats it in memory; from then on seek and decodeChunk
 * use that copy and never touch the file. m_position counts frames from the start of the sound.
 */
#include "linux/CDMusicDecoder.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "linux/CDSoundFile.h"
#include "platform/CCCommon.h"

namespace tarra {

namespace {

// Atomic, so a hook set by a test on one thread is seen by the thread that decodes.
std::atomic<void (*)()> s_readHook{nullptr};

}  // namespace

void cdSetMusicReadHookForTesting(void (*hook)()) { s_readHook = hook; }

bool cdMusicFormatSupported(const SF_INFO& info) {
    return info.channels >= 1 && info.channels <= 2 && info.samplerate >= kCDMusicMinSampleRate &&
           info.samplerate <= kCDMusicMaxSampleRate && info.frames > 0;
}

// Counted in samples, not frames: the rate divided by chunks per second, rounded down, times the
// channels.
size_t cdMusicChunkSamples(const SF_INFO& info) {
    return static_cast<size_t>(info.samplerate / kCDMusicChunksPerSecond) *
           static_cast<size_t>(info.channels);
}

CDMusicDecoder::CDMusicDecoder(SNDFILE* file, const SF_INFO& info, std::string name)
    : m_file(file),
      m_info(info),
      m_name(std::move(name)),
      m_length(info.frames),
      m_lengthExact(cdSoundLengthIsExact(file, info)) {}

CDMusicDecoder::~CDMusicDecoder() { cdCloseSoundFile(m_file); }

bool CDMusicDecoder::seek(sf_count_t frame) {
    if (!m_kept.empty()) {
        if (frame < 0) return false;
        // A header may promise more frames than the file gives: the loop is what was read.
        m_position = frame > m_keptFrames ? frame % m_keptFrames : frame;
        return true;
    }
    if (sf_seek(m_file, frame, SEEK_SET) < 0) return false;
    m_position = frame;
    return true;
}

sf_count_t CDMusicDecoder::readFile(short* out, sf_count_t frames) {
    ++m_fileReads;
    if (void (*hook)() = s_readHook.load()) hook();
    return sf_readf_short(m_file, out, frames);
}

bool CDMusicDecoder::keepInMemory(sf_count_t frames) {
    if (sf_seek(m_file, 0, SEEK_SET) < 0) return false;
    std::vector<short> sound(static_cast<size_t>(frames * m_info.channels));
    const sf_count_t got = readFile(sound.data(), frames);
    if (got <= 0) return false;
    sound.resize(static_cast<size_t>(got * m_info.channels));
    // Repeated until a chunk from any frame of the sound is one run of memory.
    m_keptFrames = got;
    m_kept.clear();
    // Holds at least chunkFrames() + got frames: with 300 frames read and chunks of 1000, five
    // copies (1500 frames).
    while (static_cast<sf_count_t>(m_kept.size()) < (chunkFrames() + got) * m_info.channels) {
        m_kept.insert(m_kept.end(), sound.begin(), sound.end());
    }
    m_position = 0;
    return true;
}

sf_count_t CDMusicDecoder::decodeChunk(bool loops, short* out) {
    const sf_count_t wanted = chunkFrames();
    sf_count_t got = 0;
    while (got < wanted) {
        if (!m_kept.empty()) {
            if (m_position >= m_keptFrames) {
                if (!loops) break;
                m_position = 0;
            }
            // A looping copy never wraps inside itself: the repeats made in keepInMemory leave a
            // whole chunk after any position.
            const sf_count_t n = loops ? wanted - got : std::min(wanted - got, m_keptFrames - m_position);
            std::copy_n(m_kept.begin() + m_position * m_info.channels, n * m_info.channels,
                        out + got * m_info.channels);
            got += n;
            m_position = loops ? (m_position + n) % m_keptFrames : m_position + n;
            continue;
        }
        const sf_count_t n = readFile(out + got * m_info.channels, wanted - got);
        if (n > 0) {
            got += n;
            m_position += n;
            continue;
        }
        tellIfEndedEarly();
        // The end: start over for a looping sound, unless the file gives nothing at all. A sound
        // shorter than a chunk would be read again several times per chunk: it is kept instead.
        if (!loops || m_position == 0) break;
        // m_position is where the file ended, so the whole sound fits in one chunk.
        if (m_position <= wanted) {
            if (!keepInMemory(m_position)) break;
        } else if (!seek(0)) {
            break;
        }
    }
    return got;
}

void CDMusicDecoder::setLength(sf_count_t frames) {
    m_length = frames;
    m_lengthExact = true;
}

void CDMusicDecoder::tellIfEndedEarly() {
    if (m_toldEndedEarly) return;
    std::string why = cdSoundFileTrouble(m_file);
    if (why.empty() && sf_error(m_file) != SF_ERR_NO_ERROR) why = sf_strerror(m_file);
    // Silent only without a reason, with an exact length reached, and with a length known.
    if (why.empty() && !(m_lengthExact && m_position < m_length) && m_length != SF_COUNT_MAX) return;
    m_toldEndedEarly = true;
    SF_INFO told = m_info;
    told.frames = m_length;
    CCLog("%s", cdSoundEndText("music", m_name, m_position, told, m_lengthExact, why).c_str());
}

}  // namespace tarra
