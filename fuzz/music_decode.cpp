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

// Decodes chunk by chunk from position until the decoder gives nothing or kMaxChunks.
void decode(SNDFILE* file, const SF_INFO& info, bool loops, sf_count_t position, std::vector<short>& chunk) {
    const sf_count_t wanted = static_cast<sf_count_t>(chunk.size()) / info.channels;
    for (int i = 0; i < kMaxChunks; ++i) {
        const sf_count_t got = tarra::cdDecodeMusicChunk(file, info, loops, &position, chunk.data());
        if (got < 0 || got > wanted || position < 0) __builtin_trap();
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
    decode(file, info, false, 0, chunk);
    if (sf_seek(file, 0, SEEK_SET) == 0) decode(file, info, true, 0, chunk);
    const sf_count_t resumed = sf_seek(file, info.frames / 2, SEEK_SET);
    if (resumed >= 0) decode(file, info, false, resumed, chunk);
    sf_close(file);
    return 0;
}
