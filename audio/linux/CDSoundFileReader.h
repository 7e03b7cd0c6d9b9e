// Whole sound files decoded into memory as interleaved PCM ready for alBufferData. Each reader
// returns a malloc'ed block the caller frees, or null after logging the file and the reason.
#pragma once

#include <AL/al.h>

#include <cstdint>

namespace tarra {

// Picks the reader by extension alone: none or "wav" (any case) -> readPcmSoundFile, anything
// else -> readConvertedSoundFile.
void* readSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency);

// Little-endian 8- or 16-bit linear PCM of one or two channels, bytes as stored.
void* readPcmSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency);

// Any format the decoder reads (CAF, WAV, AIFF, FLAC, Ogg, MP3) of one or two channels, converted
// to signed 16-bit native samples. The size covers the frames the file announces; frames it fails
// to deliver stay silent.
void* readConvertedSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency);

}  // namespace tarra
