// Music files of any bytes through the music player's own decoding, without the player or a sound
// device: the file is opened as the player opens it, refused unless the player streams its format,
// and decoded a chunk at a time to the end, then as a looping track, and from a resumed position.
// Every chunk must be whole frames within what was asked.
#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInputFile.h"
#include "linux/CDMusicDecoder.h"

// libsndfile's Ogg reader (1.2.0) leaks libvorbis state on some malformed streams: not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace {

// More than this many chunks is a stream that never ends; stop there.
constexpr int kMaxChunks = 64;

// Decodes chunk by chunk until the decoder gives nothing or kMaxChunks.
void decode(tarra::CDMusicDecoder& decoder, bool loops, std::vector<short>& chunk) {
    for (int i = 0; i < kMaxChunks; ++i) {
        const sf_count_t got = decoder.decodeChunk(loops, chunk.data());
        if (got < 0 || got > decoder.chunkFrames() || decoder.position() < 0) __builtin_trap();
        if (got == 0) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputFile input("music_decode");
    if (!input.write(data, size)) return 0;
    SF_INFO info{};
    SNDFILE* file = sf_open(input.path(), SFM_READ, &info);
    if (!file) return 0;
    if (!tarra::cdMusicFormatSupported(info)) {
        sf_close(file);
        return 0;
    }
    std::vector<short> chunk(tarra::cdMusicChunkSamples(info));
    tarra::CDMusicDecoder decoder(file, info);
    decode(decoder, false, chunk);
    if (decoder.seek(0)) decode(decoder, true, chunk);
    // Once more from the middle, after looping kept a short sound in memory.
    if (decoder.seek(info.frames / 2)) decode(decoder, false, chunk);
    if (decoder.seek(0)) decode(decoder, true, chunk);
    return 0;
}
