// Music files of any bytes through the music player's own decoding, without the player or a sound
// device: the bytes are opened as the player opens a file and as it opens data in memory, refused
// unless the player streams their format, and decoded a chunk at a time to the end, then as a
// looping track, and from a resumed position. Every chunk must be whole frames within what was
// asked, and a length measured apart from the decoder must be the frames it gave to the end.
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzInputFile.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDSoundFileReader.h"

// libsndfile's Ogg reader (1.2.0) leaks libvorbis state on some malformed streams: not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace {

// More than this many chunks is a stream that never ends; stop there.
constexpr int kMaxChunks = 64;

// Decodes chunk by chunk until the decoder gives nothing or kMaxChunks; the frames decoded, and
// whether the decoder ended.
sf_count_t decode(tarra::CDMusicDecoder& decoder, bool loops, std::vector<short>& chunk,
                  bool* ended = nullptr) {
    sf_count_t frames = 0;
    for (int i = 0; i < kMaxChunks; ++i) {
        const sf_count_t got = decoder.decodeChunk(loops, chunk.data());
        if (got < 0 || got > decoder.chunkFrames() || decoder.position() < 0) __builtin_trap();
        if (got == 0) {
            if (ended) *ended = true;
            break;
        }
        frames += got;
    }
    return frames;
}

// Decodes the opened sound to the end, then as a looping track, and from a resumed position.
void decodeAll(SNDFILE* file, const SF_INFO& info) {
    if (!tarra::cdMusicFormatSupported(info)) {
        tarra::cdCloseSoundFile(file);
        return;
    }
    std::unique_ptr<tarra::CDSoundLengthScan> scan = tarra::cdSoundLengthScan(file);
    std::vector<short> chunk(tarra::cdMusicChunkSamples(info));
    tarra::CDMusicDecoder decoder(file, info, "fuzz input");
    bool ended = false;
    const sf_count_t decoded = decode(decoder, false, chunk, &ended);
    const std::atomic<bool> cancel{false};
    if (scan && ended && scan->measure(cancel) != decoded) __builtin_trap();
    if (decoder.seek(0)) decode(decoder, true, chunk);
    // Once more from the middle of what decoded (the length may be unknown), after looping kept a
    // short sound in memory.
    if (decoder.seek(std::min(info.frames, decoded) / 2)) decode(decoder, false, chunk);
    if (decoder.seek(0)) decode(decoder, true, chunk);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Named as music is, so that a file recognised only by its name takes that way too.
    static const fuzz::InputFile input("music_decode", ".mp3");
    if (!input.write(data, size)) return 0;
    SF_INFO info{};
    if (SNDFILE* file = tarra::cdOpenSoundFile(input.path(), &info, nullptr)) decodeAll(file, info);
    if (size > 0) {
        if (SNDFILE* file = tarra::cdOpenSoundData(data, size, &info, nullptr)) decodeAll(file, info);
    }
    return 0;
}
