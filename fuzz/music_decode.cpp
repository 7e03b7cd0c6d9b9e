// Music files of any bytes through the decoding the music player does, without the player or a
// sound device: the file is opened as the player opens it, refused unless it holds one or two
// channels at a positive rate, and decoded into 16-bit samples a quarter of a second at a time to
// the end, then again from the start (a looping track) and from a resumed position. Every chunk
// must be whole frames within what was asked.
#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInputFile.h"

// libsndfile's Ogg reader (1.2.0) leaks libvorbis state on some malformed streams: not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace {

constexpr int kChunksPerSecond = 4;
// More than this many chunks is a stream that never ends; stop there.
constexpr int kMaxChunks = 64;

// Decodes chunk by chunk from the current position to the end; the number of frames read.
sf_count_t decodeToEnd(SNDFILE* file, const SF_INFO& info, std::vector<short>& chunk) {
    const sf_count_t wanted = info.samplerate / kChunksPerSecond;
    sf_count_t total = 0;
    for (int i = 0; i < kMaxChunks; ++i) {
        const sf_count_t got = sf_readf_short(file, chunk.data(), wanted);
        if (got < 0 || got > wanted) __builtin_trap();
        if (got == 0) break;
        total += got;
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputFile input("music_decode");
    if (!input.write(data, size)) return 0;
    SF_INFO info{};
    SNDFILE* file = sf_open(input.path(), SFM_READ, &info);
    if (!file) return 0;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.samplerate > 768000 ||
        info.frames <= 0) {
        sf_close(file);
        return 0;
    }
    std::vector<short> chunk(static_cast<size_t>(info.samplerate / kChunksPerSecond + 1) *
                             static_cast<size_t>(info.channels));
    const sf_count_t decoded = decodeToEnd(file, info, chunk);
    if (decoded > 0 && sf_seek(file, 0, SEEK_SET) == 0) (void)decodeToEnd(file, info, chunk);
    if (sf_seek(file, info.frames / 2, SEEK_SET) >= 0) (void)decodeToEnd(file, info, chunk);
    sf_close(file);
    return 0;
}
