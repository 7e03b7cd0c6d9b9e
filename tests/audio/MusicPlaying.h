// Music players played in tests: a delegate that counts the ends it is told, the frames that tell
// them, and the music device rendered in step with the feeder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "LoopbackAudio.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"
#include "linux/AVAudioPlayerDelegate.h"
#include "linux/CDMusicStreamer.h"

namespace tarra_test {

struct FinishRecorder : tarra::AVAudioPlayerDelegate {
    void audioPlayerDidFinishPlaying(tarra::AVAudioPlayer* player, bool flag) override {
        (void)flag;
        ++calls;
        if (onFinish) onFinish(player);
    }
    int calls = 0;
    std::function<void(tarra::AVAudioPlayer*)> onFinish;
};

// Two frames, which tell of ended sounds: a timer's first frame only starts its clock.
inline void runFrames() {
    tarra::CCDirector::sharedDirector()->getScheduler()->update(0.05f);
    tarra::CCDirector::sharedDirector()->getScheduler()->update(0.05f);
}

// Renders the music device in slices, each time waiting (within a generous deadline) until the
// feeder has queued what is to be played: the first chunk of a sound just started, then again
// what was played. The mix rendered; a feeder that never caught up fails the test and ends it.
inline std::vector<int16_t> renderMusic(int frames) {
    std::vector<int16_t> mix;
    tarra::CDMusicStreamer* streamer = tarra::CDMusicStreamer::existingStreamer();
    if (!streamer) {
        ADD_FAILURE() << "no music streamer";
        return mix;
    }
    for (int done = 0; done <= frames; done += 2205) {
        if (!waitUntilMusicFed(streamer)) {
            ADD_FAILURE() << "the feeder never caught up after " << done << " frames";
            return mix;
        }
        if (done == frames) break;
        const auto part = LoopbackAudio::render(streamer->device(), std::min(2205, frames - done));
        mix.insert(mix.end(), part.begin(), part.end());
    }
    return mix;
}

}  // namespace tarra_test
