// Told by a sound player when its sound ends; the other calls are never made on this platform.
#pragma once

namespace tarra {

class AVAudioPlayer;

class AVAudioPlayerDelegate {
public:
    virtual ~AVAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AVAudioPlayer* player, bool flag) {
        (void)player;
        (void)flag;
    }
    // error describes what failed.
    virtual void audioPlayerDecodeErrorDidOccur(AVAudioPlayer* player, const char* error) {
        (void)player;
        (void)error;
    }
    virtual void audioPlayerBeginInterruption(AVAudioPlayer* player) { (void)player; }
    virtual void audioPlayerEndInterruption(AVAudioPlayer* player, unsigned long flags) {
        (void)player;
        (void)flags;
    }
    virtual void audioPlayerEndInterruption(AVAudioPlayer* player) { (void)player; }
};

}  // namespace tarra
