// The platform side of the audio facade: maps music onto the audio manager's music channel,
// effects onto the sound engine (all in source group 0) and file paths onto loaded buffers.
#pragma once

#include <string>

#include "CDAudioInterruptProtocol.h"

namespace tarra {

class CDSoundSource;

class SimpleAudioEngine : public CDAudioInterruptProtocol {
public:
    // Created with the whole audio system on first use; two threads asking at once get one engine.
    static SimpleAudioEngine* sharedEngine();
    static void end();
    // Whether the shared engine exists.
    static bool exists();

    void preloadBackgroundMusic(const std::string& filePath);
    // Loops.
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    bool willPlayBackgroundMusic();

    unsigned int playEffect(const std::string& filePath, bool loop);
    unsigned int playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    // A sound source of group 0 holding the file's buffer, owned by the caller; null on failure.
    CDSoundSource* soundSourceForFile(const std::string& filePath);

    float backgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float effectsVolume();
    void setEffectsVolume(float volume);

    bool mute() override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabledValue) override;

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine() override;

    bool mute_ = false;
    bool enabled_ = true;
};

}  // namespace tarra
