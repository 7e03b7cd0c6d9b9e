/*
 * Forwards the game-facing audio calls to the inner tarra engine, resolving every file path
 * through CCFileUtils first and clamping volumes to 0..1. The outer object is a lazily created
 * singleton with no state of its own; each call fetches the inner engine again through
 * sharedEngine. A null path is passed on as an empty name rather than dereferenced.
 */
#include "SimpleAudioEngine.h"

#include <string>
#include <typeinfo>

#include "linux/SimpleAudioEngine.h"
#include "platform/CCFileUtils.h"

namespace TarraAudio {

namespace {

SimpleAudioEngine* s_engine = nullptr;

std::string fullPath(const char* path) {
    return tarra::CCFileUtils::sharedFileUtils()->fullPathForFilename(path ? path : "");
}

tarra::SimpleAudioEngine* inner() { return tarra::SimpleAudioEngine::sharedEngine(); }

// v held to 0..1, a NaN becoming 1 (the first comparison is false for it).
float clampVolume(float volume) {
    // For example, 1.7 gives 1, -0.2 becomes 0 at the next step, and 0.35 passes through. The work
    // is done in double and then narrowed back to float.
    double v = (1.0 > volume) ? static_cast<double>(volume) : 1.0;
    v = (0.0 > v) ? 0.0 : v;
    return static_cast<float>(v);
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    if (!s_engine) s_engine = new SimpleAudioEngine();
    return s_engine;
}

void SimpleAudioEngine::end() {
    // The outer object is deleted and the pointer cleared, so a later sharedEngine call builds a
    // new one. After that, the inner engine is torn down.
    delete s_engine;
    s_engine = nullptr;
    tarra::SimpleAudioEngine::end();
}

long SimpleAudioEngine::getClassTypeInfo() {
    // Hashed once from the type's name on the first call; the static then returns the same id on
    // every later call.
    static const long id = tarra::ccHashTypeName(typeid(SimpleAudioEngine).name());
    return id;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath) {
    inner()->preloadBackgroundMusic(fullPath(pszFilePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop) {
    inner()->playBackgroundMusic(fullPath(pszFilePath), bLoop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool bReleaseData) {
    (void)bReleaseData;
    inner()->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic() { inner()->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { inner()->resumeBackgroundMusic(); }
void SimpleAudioEngine::rewindBackgroundMusic() { inner()->rewindBackgroundMusic(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() { return inner()->willPlayBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return inner()->isBackgroundMusicPlaying(); }
// Reported as the inner engine holds it, with no clamping on the way out.
float SimpleAudioEngine::getBackgroundMusicVolume() { return inner()->backgroundMusicVolume(); }
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    inner()->setBackgroundMusicVolume(clampVolume(volume));
}
float SimpleAudioEngine::getEffectsVolume() { return inner()->effectsVolume(); }
void SimpleAudioEngine::setEffectsVolume(float volume) { inner()->setEffectsVolume(clampVolume(volume)); }

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop) {
    // The id comes straight from the inner engine, unchanged.
    return inner()->playEffect(fullPath(pszFilePath), bLoop);
}

void SimpleAudioEngine::pauseEffect(unsigned int nSoundId) { inner()->pauseEffect(nSoundId); }
void SimpleAudioEngine::pauseAllEffects() { inner()->pauseAllEffects(); }
void SimpleAudioEngine::resumeEffect(unsigned int nSoundId) { inner()->resumeEffect(nSoundId); }
void SimpleAudioEngine::resumeAllEffects() { inner()->resumeAllEffects(); }
void SimpleAudioEngine::stopEffect(unsigned int nSoundId) { inner()->stopEffect(nSoundId); }
void SimpleAudioEngine::stopAllEffects() { inner()->stopAllEffects(); }
void SimpleAudioEngine::preloadEffect(const char* pszFilePath) {
    inner()->preloadEffect(fullPath(pszFilePath));
}
void SimpleAudioEngine::unloadEffect(const char* pszFilePath) {
    inner()->unloadEffect(fullPath(pszFilePath));
}

}  // namespace TarraAudio
