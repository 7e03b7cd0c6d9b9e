/*
 * Forwards the facade's calls: music calls go to the audio manager, and effect calls go to the
 * sound engine using the file's buffer id from the buffer manager. The three pointers live at
 * namespace scope and are filled by the constructor, which runs only inside sharedEngine under the
 * shared lock, so sharedEngine must be called before any other member. end tears things down in
 * order: the manager, then the buffer manager, then the engine object, whose destructor clears the
 * remaining pointers.
 */
#include "linux/SimpleAudioEngine.h"

#include <mutex>

#include "CDAudioManager.h"
#include "CDBufferManager.h"
#include "CDConfig.h"
#include "CDLongAudioSource.h"
#include "CDSoundEngine.h"

namespace tarra {

namespace {

// Recursive, so a nested call back into sharedEngine, exists or end from the same thread while the
// lock is held does not deadlock.
std::recursive_mutex s_engineLock;
SimpleAudioEngine* s_sharedEngine = nullptr;
// Shared by every member; set by the constructor and cleared again by end or the destructor.
CDAudioManager* am = nullptr;
CDSoundEngine* soundEngine = nullptr;
CDBufferManager* bufferManager = nullptr;

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    std::lock_guard<std::recursive_mutex> lock(s_engineLock);
    // Created once; later callers, and a racing caller that waited on the lock, get the same
    // pointer.
    if (!s_sharedEngine) s_sharedEngine = new SimpleAudioEngine();
    return s_sharedEngine;
}

bool SimpleAudioEngine::exists() {
    std::lock_guard<std::recursive_mutex> lock(s_engineLock);
    return s_sharedEngine != nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() {
    am = CDAudioManager::sharedManager();
    soundEngine = am->soundEngine();
    // Built over the manager's own sound engine, so the buffers it loads are the ones playEffect
    // plays there; it is deleted in end.
    bufferManager = new CDBufferManager(soundEngine);
}

SimpleAudioEngine::~SimpleAudioEngine() {
    am = nullptr;
    soundEngine = nullptr;
    bufferManager = nullptr;
}

void SimpleAudioEngine::end() {
    std::lock_guard<std::recursive_mutex> lock(s_engineLock);
    am = nullptr;
    // The manager's end runs before the buffer manager is deleted, and the engine object goes
    // last.
    CDAudioManager::end();
    delete bufferManager;
    bufferManager = nullptr;
    delete s_sharedEngine;
    s_sharedEngine = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) {
    am->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath) {
    am->playBackgroundMusic(filePath, true);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
    am->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic() { am->stopBackgroundMusic(); }
void SimpleAudioEngine::pauseBackgroundMusic() { am->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { am->resumeBackgroundMusic(); }
void SimpleAudioEngine::rewindBackgroundMusic() { am->rewindBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return am->isBackgroundMusicPlaying(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() { return am->willPlayBackgroundMusic(); }

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop) {
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan,
                                           float gain) {
    // Finds or loads the file's buffer; -1 means it could not, which the caller sees as
    // kCDSoundRefused instead of a source id.
    const int soundId = bufferManager->bufferForFile(filePath, true);
    if (soundId == -1) return kCDSoundRefused;
    // Plays in source group 0; the two-argument overload passes pitch 1, pan 0 and gain 1.
    return soundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) { soundEngine->stopSound(soundId); }
void SimpleAudioEngine::pauseEffect(unsigned int soundId) { soundEngine->pauseSound(soundId); }
void SimpleAudioEngine::resumeEffect(unsigned int soundId) { soundEngine->resumeSound(soundId); }
void SimpleAudioEngine::stopAllEffects() { soundEngine->stopAllSounds(); }
void SimpleAudioEngine::pauseAllEffects() { soundEngine->pauseAllSounds(); }
void SimpleAudioEngine::resumeAllEffects() { soundEngine->resumeAllSounds(); }
void SimpleAudioEngine::preloadEffect(const std::string& filePath) {
    // Same lookup as playEffect with the result dropped, so a failed load goes unreported.
    bufferManager->bufferForFile(filePath, true);
}
void SimpleAudioEngine::unloadEffect(const std::string& filePath) {
    bufferManager->releaseBufferForFile(filePath);
}

CDSoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath) {
    const int soundId = bufferManager->bufferForFile(filePath, true);
    if (soundId == -1) return nullptr;
    // Group 0, as for playEffect.
    return soundEngine->soundSourceForSound(soundId, 0);
}

float SimpleAudioEngine::backgroundMusicVolume() { return am->backgroundMusic()->volume(); }
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { am->backgroundMusic()->setVolume(volume); }
// The effects volume is read and set as the sound engine's master gain.
float SimpleAudioEngine::effectsVolume() { return soundEngine->masterGain(); }
void SimpleAudioEngine::setEffectsVolume(float volume) { soundEngine->setMasterGain(volume); }

void SimpleAudioEngine::setMute(bool muteValue) {
    // Returns early when the value is unchanged, so the manager hears only of real changes; mute_
    // and enabled_ are the facade's own copies and are never read back from the manager.
    if (muteValue == mute_) return;
    mute_ = muteValue;
    am->setMute(muteValue);
}

void SimpleAudioEngine::setEnabled(bool enabledValue) {
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    am->setEnabled(enabledValue);
}

}  // namespace tarra
