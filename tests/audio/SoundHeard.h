// What a sound file gives as an effect and as music, for the tests that damage files or their reads.
#pragma once

#include <mpg123.h>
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

// The samples a file decodes to through the libraries alone, as the engine decoded every undamaged
// file before it looked for frames itself: MPEG audio (by the name's .mp3) through a quiet libmpg123
// reading the file by its path at the first frame's rate and channels, anything else through
// libsndfile. Empty when neither opens it.
inline std::vector<short> libraryDecode(const std::string& path) {
    std::vector<short> samples;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0) {
        mpg123_handle* handle = mpg123_new(nullptr, nullptr);
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_open(handle, path.c_str()) == MPG123_OK &&
            mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK) {
            mpg123_format_none(handle);
            mpg123_format(handle, rate, channels, MPG123_ENC_SIGNED_16);
            short block[16384];
            size_t got = 0;
            int result = MPG123_OK;
            do {
                result = mpg123_read(handle, block, sizeof(block), &got);
                samples.insert(samples.end(), block, block + got / sizeof(short));
            } while (result == MPG123_OK || result == MPG123_NEW_FORMAT);
        }
        mpg123_delete(handle);
        return samples;
    }
    SF_INFO info{};
    if (SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info)) {
        std::vector<short> block(static_cast<size_t>(4096 * info.channels));
        for (sf_count_t got = 1; got > 0;) {
            got = sf_readf_short(file, block.data(), 4096);
            samples.insert(samples.end(), block.begin(), block.begin() + got * info.channels);
        }
        sf_close(file);
    }
    return samples;
}

// Root mean square of samples [first, last).
inline double rms(const std::vector<short>& samples, size_t first, size_t last) {
    double sum = 0;
    for (size_t i = first; i < last && i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
}

}  // namespace tarra_test
