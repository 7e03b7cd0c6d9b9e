// One long sound (music) played through the music player, with its own volume, mute, enable,
// loop count and pause state. Channel 0 of the audio manager is the background music.
#pragma once

#include <memory>
#include <string>

#include "CDAudioInterruptProtocol.h"
#include "base/CCObject.h"
#include "linux/AVAudioPlayerDelegate.h"

namespace tarra {

class AVAudioPlayer;
class CDLongAudioSourceDelegate;

class CDLongAudioSource : public CCObject, public AVAudioPlayerDelegate, public CDAudioInterruptProtocol {
public:
    CDLongAudioSource();
    ~CDLongAudioSource() override;
    CDLongAudioSource(const CDLongAudioSource&) = delete;
    CDLongAudioSource& operator=(const CDLongAudioSource&) = delete;

    // Loads the file into a new player; the file already loaded is only paused and rewound.
    void load(const std::string& filePath);
    void play();
    void stop();
    void pause();
    void rewind();
    void resume();
    bool isPlaying();

    float volume() const { return volume_; }
    void setVolume(float newVolume);
    long numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(long loopCount);

    bool mute() override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;

    AVAudioPlayer* audioSourcePlayer() const { return audioSourcePlayer_.get(); }
    const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }
    CDLongAudioSourceDelegate* delegate() const { return delegate_; }
    void setDelegate(CDLongAudioSourceDelegate* newDelegate) { delegate_ = newDelegate; }
    bool backgroundMusic() const { return backgroundMusic_; }
    void setBackgroundMusic(bool value) { backgroundMusic_ = value; }
    bool paused() const { return paused_; }
    bool systemPaused = false;
    double systemPauseLocation = 0.0;

    void audioPlayerDidFinishPlaying(AVAudioPlayer* player, bool flag) override;
    void audioPlayerBeginInterruption(AVAudioPlayer* player) override { (void)player; }
    using AVAudioPlayerDelegate::audioPlayerEndInterruption;
    void audioPlayerEndInterruption(AVAudioPlayer* player) override;

private:
    std::unique_ptr<AVAudioPlayer> audioSourcePlayer_;
    std::string audioSourceFilePath_;
    long numberOfLoops_ = 0;
    float volume_ = 1.0f;
    CDLongAudioSourceDelegate* delegate_ = nullptr;
    bool mute_ = false;
    bool enabled_ = true;
    bool backgroundMusic_ = false;
    bool paused_ = false;
    int state = 0;  // 0 nothing loaded yet, 1 loaded
};

}  // namespace tarra
