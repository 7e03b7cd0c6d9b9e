/*
 * Forwards each audio call of the component to the one shared SimpleAudioEngine, so all audio
 * components act on the same music and effects. The component keeps only its enabled flag and the
 * file and loop settings from its header, and none of the forwarding methods read those settings.
 */
#include "editor/CCComAudio.h"

#include "SimpleAudioEngine.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

namespace {
// Fetched on each call rather than cached in the component.
TarraAudio::SimpleAudioEngine* audio() { return TarraAudio::SimpleAudioEngine::sharedEngine(); }
}  // namespace

CCComAudio* CCComAudio::create() { return ccCreateInitialised<CCComAudio>(); }

CCComAudio::CCComAudio() { setName("Audio"); }

bool CCComAudio::init() { return true; }
void CCComAudio::onEnter() {}

void CCComAudio::onExit() {
    // Passes true where stopBackgroundMusic() passes false, and stops effects started by any
    // component, not only this one.
    audio()->stopBackgroundMusic(true);
    audio()->stopAllEffects();
}

// The flag is only stored; no audio call here checks it, so a disabled component still plays
// sound.
bool CCComAudio::isEnabled() const { return m_enabled; }
void CCComAudio::setEnabled(bool enabled) { m_enabled = enabled; }

// Calls the engine's static end rather than a member of the shared instance, so it affects every
// user of the engine.
void CCComAudio::end() { TarraAudio::SimpleAudioEngine::end(); }
void CCComAudio::preloadBackgroundMusic(const char* path) { audio()->preloadBackgroundMusic(path); }
void CCComAudio::playBackgroundMusic(const char* path, bool loop) {
    audio()->playBackgroundMusic(path, loop);
}
// The one-argument overloads never loop and ignore m_loop; the loop flag must be passed explicitly
// to repeat.
void CCComAudio::playBackgroundMusic(const char* path) { audio()->playBackgroundMusic(path, false); }
void CCComAudio::stopBackgroundMusic() { audio()->stopBackgroundMusic(false); }
void CCComAudio::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }
void CCComAudio::resumeBackgroundMusic() { audio()->resumeBackgroundMusic(); }
void CCComAudio::rewindBackgroundMusic() { audio()->rewindBackgroundMusic(); }
bool CCComAudio::willPlayBackgroundMusic() { return audio()->willPlayBackgroundMusic(); }
bool CCComAudio::isBackgroundMusicPlaying() { return audio()->isBackgroundMusicPlaying(); }
float CCComAudio::getBackgroundMusicVolume() { return audio()->getBackgroundMusicVolume(); }
void CCComAudio::setBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }
float CCComAudio::getEffectsVolume() { return audio()->getEffectsVolume(); }
void CCComAudio::setEffectsVolume(float volume) { audio()->setEffectsVolume(volume); }
// The returned id is what pauseEffect, resumeEffect and stopEffect take to address this one
// effect.
unsigned int CCComAudio::playEffect(const char* path, bool loop) { return audio()->playEffect(path, loop); }
unsigned int CCComAudio::playEffect(const char* path) { return audio()->playEffect(path, false); }
void CCComAudio::pauseEffect(unsigned int soundId) { audio()->pauseEffect(soundId); }
void CCComAudio::pauseAllEffects() { audio()->pauseAllEffects(); }
void CCComAudio::resumeEffect(unsigned int soundId) { audio()->resumeEffect(soundId); }
void CCComAudio::resumeAllEffects() { audio()->resumeAllEffects(); }
void CCComAudio::stopEffect(unsigned int soundId) { audio()->stopEffect(soundId); }
void CCComAudio::stopAllEffects() { audio()->stopAllEffects(); }
void CCComAudio::preloadEffect(const char* path) { audio()->preloadEffect(path); }
void CCComAudio::unloadEffect(const char* path) { audio()->unloadEffect(path); }

}  // namespace tarra::extension
