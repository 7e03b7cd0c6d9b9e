// The decoding the music player streams with, on its own so that it can be exercised without a
// player or a sound device.
#pragma once

#include <sndfile.h>

#include <cstddef>

namespace tarra {

// Past this a rate is a damaged header, and the decode buffer sized from it would be enormous.
constexpr int kCDMusicMaxSampleRate = 768000;

// Whether the player streams this file: one or two channels, a rate a real file has, some frames.
bool cdMusicFormatSupported(const SF_INFO& info);
// The samples one chunk (a quarter of a second) holds: the size of the buffer to decode into.
size_t cdMusicChunkSamples(const SF_INFO& info);
// Decodes up to one chunk of 16-bit frames into out from *position (the decoder's next frame),
// starting over at the end of a looping sound unless the file gives nothing at all. Returns the
// frames decoded, 0 at the end.
sf_count_t cdDecodeMusicChunk(SNDFILE* file, const SF_INFO& info, bool loops, sf_count_t* position,
                              short* out);

}  // namespace tarra
