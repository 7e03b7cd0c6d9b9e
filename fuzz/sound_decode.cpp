// Sound files of any bytes through both readers: each either fails (logged) or returns a block
// whose size is whole frames of the format it reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInputFile.h"
#include "linux/CDSoundFileReader.h"

// libsndfile's Ogg reader (1.2.0) leaks libvorbis state on some malformed streams: not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputFile pcm("sound_decode_pcm"), converted("sound_decode");
    for (int pass = 0; pass < 2; ++pass) {
        const fuzz::InputFile& file = pass == 0 ? pcm : converted;
        if (!file.write(data, size)) return 0;
        uint32_t bytes = 0;
        ALenum format = 0;
        int frequency = 0;
        void* block = pass == 0 ? tarra::readPcmSoundFile(file.path(), &bytes, &format, &frequency)
                                : tarra::readConvertedSoundFile(file.path(), &bytes, &format, &frequency);
        if (!block) continue;
        const uint32_t frame = format == AL_FORMAT_STEREO16 ? 4 : (format == AL_FORMAT_MONO8 ? 1 : 2);
        if (bytes == 0 || bytes % frame != 0 || frequency <= 0) __builtin_trap();
        volatile uint8_t last = static_cast<uint8_t*>(block)[bytes - 1];
        (void)last;
        std::free(block);
    }
    return 0;
}
