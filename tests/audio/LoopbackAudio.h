// Test devices that render the mix on demand (ALC_SOFT_loopback): every device the audio system
// opens while a LoopbackAudio lives is a loopback device at 44100 Hz stereo 16-bit, so the output
// is computed inside render() and the same on every run.
#pragma once

#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Polling.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDMusicStreamer.h"
#include "linux/CDOpenALDevice.h"

namespace tarra_test {

class LoopbackAudio {
public:
    static constexpr int kRate = 44100;

    LoopbackAudio() { tarra::cdSetDeviceOpener(&open, kAttributes); }
    ~LoopbackAudio() { tarra::cdSetDeviceOpener(nullptr, nullptr); }

    // Interleaved stereo frames mixed by the device.
    static std::vector<int16_t> render(ALCdevice* device, int frames) {
        static const auto renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        renderSamples(device, out.data(), frames);
        return out;
    }

    // Root mean square of one channel (0 left, 1 right) or both (-1), frames [first, last).
    static double rms(const std::vector<int16_t>& mix, int channel = -1, size_t first = 0,
                      size_t last = SIZE_MAX) {
        double sum = 0;
        size_t n = 0;
        last = std::min(last, mix.size() / 2);
        for (size_t f = first; f < last; ++f) {
            for (int c = 0; c < 2; ++c) {
                if (channel >= 0 && c != channel) continue;
                sum += double(mix[f * 2 + c]) * mix[f * 2 + c];
                ++n;
            }
        }
        return n ? std::sqrt(sum / n) : 0.0;
    }

    // Frames up to and including the last one that is not silent.
    static size_t soundingFrames(const std::vector<int16_t>& mix, int threshold = 8) {
        for (size_t f = mix.size() / 2; f-- > 0;) {
            if (std::abs(mix[f * 2]) > threshold || std::abs(mix[f * 2 + 1]) > threshold) return f + 1;
        }
        return 0;
    }

private:
    static ALCdevice* open() {
        static const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        return openLoopback(nullptr);
    }
    static constexpr ALCint kAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_SHORT_SOFT, 0};
};

// Waits until the music feeder has queued again everything the device has played, waking it as
// long as it has not: a device rendered by hand runs ahead of the feeder's sleep. False when the
// tests' patience ran out.
inline bool waitUntilMusicFed(tarra::CDMusicStreamer* streamer) {
    return pollUntil([streamer] {
        if (streamer->isFed()) return true;
        tarra::CDMusicStreamer::Lock(streamer).wakeFeeder();
        return false;
    });
}

// Waits until the player's open thread has opened its file or refused it. False when the tests'
// patience ran out.
inline bool waitUntilOpened(const tarra::AVAudioPlayer& player) {
    return pollUntil([&player] { return !player.isOpening(); });
}

// A mono 16-bit sine of the given length at 44100 Hz and about half of full scale.
inline std::vector<int16_t> sineTone(int frames, double hz = 440.0) {
    std::vector<int16_t> pcm(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) pcm[i] = int16_t(16000 * std::sin(2 * M_PI * hz * i / 44100.0));
    return pcm;
}

}  // namespace tarra_test
