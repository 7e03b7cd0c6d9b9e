// A component giving its owner the process's sound facade, with a file and loop setting of its own.
#pragma once

#include <string>

#include "scene/CCComponent.h"

namespace tarra::extension {

class CCComAudio : public CCComponent {
public:
    static CCComAudio* create();

    CCComAudio();

    bool init() override;
    void onEnter() override;
    // Removing an audio component stops all music and effects of the process.
    void onExit() override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;

    void end();
    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop);
    void playBackgroundMusic(const char* path);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);
    unsigned int playEffect(const char* path, bool loop);
    unsigned int playEffect(const char* path);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);

    void setFile(const char* path) { m_file = path ? path : ""; }
    const char* getFile() const { return m_file.c_str(); }
    void setLoop(bool loop) { m_loop = loop; }
    bool isLoop() const { return m_loop; }

private:
    std::string m_file;
    bool m_loop = false;
};

}  // namespace tarra::extension
