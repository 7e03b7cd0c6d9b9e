#include "linux/CDMusicDecoder.h"

namespace tarra {

namespace {

// A quarter of a second per buffer: four of them ride out a long frame.
constexpr int kChunksPerSecond = 4;

}  // namespace

bool cdMusicFormatSupported(const SF_INFO& info) {
    return info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 &&
           info.samplerate <= kCDMusicMaxSampleRate && info.frames > 0;
}

size_t cdMusicChunkSamples(const SF_INFO& info) {
    return static_cast<size_t>(info.samplerate / kChunksPerSecond) * static_cast<size_t>(info.channels);
}

sf_count_t cdDecodeMusicChunk(SNDFILE* file, const SF_INFO& info, bool loops, sf_count_t* position,
                              short* out) {
    const sf_count_t wanted = info.samplerate / kChunksPerSecond;
    sf_count_t got = 0;
    while (got < wanted) {
        const sf_count_t n = sf_readf_short(file, out + got * info.channels, wanted - got);
        if (n > 0) {
            got += n;
            *position += n;
            continue;
        }
        // The end: start over for a looping sound, unless the file gives nothing at all.
        if (!loops || *position == 0 || sf_seek(file, 0, SEEK_SET) < 0) break;
        *position = 0;
    }
    return got;
}

}  // namespace tarra
