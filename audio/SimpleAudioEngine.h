// The audio interface of the game and the scene-editor reader: music and effects by resource
// path. Paths are resolved through the file utilities; effects are named by the id playEffect
// returns (an OpenAL source name, or 0xFEEDBAB refused / 0xFEEDFAC no free source).
#pragma once

#include "base/TypeInfo.h"

namespace TarraAudio {

class SimpleAudioEngine : public tarra::TypeInfo {
public:
    // Created on first use; the whole audio system starts with the first call that reaches it.
    static SimpleAudioEngine* sharedEngine();
    // Tears the audio system down; the next call builds it anew.
    static void end();

    long getClassTypeInfo() override;

    void preloadBackgroundMusic(const char* pszFilePath);
    void playBackgroundMusic(const char* pszFilePath, bool bLoop);
    void playBackgroundMusic(const char* pszFilePath) { playBackgroundMusic(pszFilePath, false); }
    // The flag is ignored.
    void stopBackgroundMusic(bool bReleaseData);
    void stopBackgroundMusic() { stopBackgroundMusic(false); }
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();

    float getBackgroundMusicVolume();
    // Held to 0..1; a NaN counts as 1.
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    unsigned int playEffect(const char* pszFilePath, bool bLoop);
    unsigned int playEffect(const char* pszFilePath) { return playEffect(pszFilePath, false); }
    void pauseEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int nSoundId);
    void resumeAllEffects();
    void stopEffect(unsigned int nSoundId);
    void stopAllEffects();
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);

private:
    SimpleAudioEngine() = default;
    ~SimpleAudioEngine() override = default;
};

}  // namespace TarraAudio
