// What a sound file gives as an effect and as music, for the tests that damage files or their reads.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "linux/CDMusicDecoder.h"
#include "linux/CDSoundFileReader.h"

namespace tarra_test {

struct Heard {
    std::vector<short> effect;  // null effect: empty
    bool opened = false;        // as music
    SF_INFO info{};             // as the music opened: its frames are the length it told
    std::vector<short> music;
    std::string log;
    // The frames of the music.
    size_t frames() const {
        return info.channels > 0 ? music.size() / static_cast<size_t>(info.channels) : 0;
    }
};

// Decodes the file as an effect, then as music a chunk at a time to its end, capturing the log.
inline Heard hear(const std::string& path) {
    Heard heard;
    testing::internal::CaptureStdout();
    uint32_t size = 0;
    ALenum format = 0;
    int frequency = 0;
    if (auto* effect = static_cast<short*>(tarra::readSoundFile(path.c_str(), &size, &format, &frequency))) {
        heard.effect.assign(effect, effect + size / 2);
        std::free(effect);
    }
    if (SNDFILE* file = tarra::cdOpenSoundFile(path.c_str(), &heard.info, nullptr)) {
        heard.opened = true;
        tarra::CDMusicDecoder decoder(file, heard.info, path);
        std::vector<short> chunk(tarra::cdMusicChunkSamples(heard.info));
        for (sf_count_t got = 1; got > 0;) {
            got = decoder.decodeChunk(false, chunk.data());
            heard.music.insert(heard.music.end(), chunk.begin(), chunk.begin() + got * heard.info.channels);
        }
    }
    heard.log = testing::internal::GetCapturedStdout();
    return heard;
}

// Root mean square of samples [first, last).
inline double rms(const std::vector<short>& samples, size_t first, size_t last) {
    double sum = 0;
    for (size_t i = first; i < last && i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
}

}  // namespace tarra_test
