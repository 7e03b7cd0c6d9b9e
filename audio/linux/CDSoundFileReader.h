// The readers that decode a whole sound file into memory as interleaved PCM ready for
// alBufferData. Each reader returns a malloc'ed block the caller frees, or null after logging the
// file and the reason (through the given log when there is one, else always).
#pragma once

#include <AL/al.h>
#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_set>

#include "linux/CDSoundFile.h"

namespace tarra {

// Writes each distinct line once, so a file that fails at every play is reported once.
class CDSoundFileLog {
public:
    void write(const std::string& line);

private:
    std::mutex m_mutex;
    std::unordered_set<std::string> m_written;
};

// Picks the reader by extension alone: none or "wav" (any case) -> readPcmSoundFile, anything
// else -> readConvertedSoundFile.
void* readSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency,
                    CDSoundFileLog* log = nullptr);

// Little-endian 8- or 16-bit linear PCM of one or two channels, bytes as stored. A sound that
// gives fewer frames than its file announces is cut there, and says so.
void* readPcmSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency,
                       CDSoundFileLog* log = nullptr);

// Any format the decoder reads (CAF, WAV, AIFF, FLAC, Ogg, MP3) of one or two channels, converted
// to signed 16-bit native samples. Where the file tells its exact length the size covers it, and
// frames it fails to deliver stay silent; otherwise (MPEG audio, an unknown length) the size is
// what decodes. A sound that ends early (a read that failed, a file cut, short of its exact or of an
// unknown length) says so.
void* readConvertedSoundFile(const char* path, uint32_t* outSize, ALenum* outFormat, int* outFrequency,
                             CDSoundFileLog* log = nullptr);

}  // namespace tarra
