/*
 * Wraps the shared audio engine so that every music or effect call is first reported to an
 * optional listener. The listener lives in a function-local static and is replaced as a whole by
 * SetListener. Each public call reports its operation name and file, with null when there is no
 * file, and then forwards to the engine.
 */
#include "GameSound.h"

#include <utility>

#include "SimpleAudioEngine.h"

namespace tarravel {
namespace GameSound {

namespace {

Listener& listener() {
    // A function-local static, created on first use, so SetListener can run before any other
    // static is ready.
    static Listener instance;
    return instance;
}

void report(const char* call, const char* file) {
    // An empty std::function is never called; with no listener, reporting does nothing.
    if (listener()) listener()(call, file);
}

TarraAudio::SimpleAudioEngine* engine() { return TarraAudio::SimpleAudioEngine::sharedEngine(); }

}  // namespace

// Replaces the previous listener; an empty one turns reporting off.
void SetListener(Listener l) { listener() = std::move(l); }

void PlayEffect(const char* file) {
    // The report comes before the engine call, so a listener sees the call even if the engine then
    // fails.
    report("playEffect", file);
    engine()->playEffect(file);
}

void StopAllEffects() {
    report("stopAllEffects", nullptr);
    engine()->stopAllEffects();
}

void PauseAllEffects() {
    report("pauseAllEffects", nullptr);
    engine()->pauseAllEffects();
}

void ResumeAllEffects() {
    report("resumeAllEffects", nullptr);
    engine()->resumeAllEffects();
}

void PlayBackgroundMusic(const char* file, bool loop) {
    report("playBackgroundMusic", file);
    engine()->playBackgroundMusic(file, loop);
}

void StopBackgroundMusic() {
    report("stopBackgroundMusic", nullptr);
    engine()->stopBackgroundMusic();
}

void PauseBackgroundMusic() {
    report("pauseBackgroundMusic", nullptr);
    engine()->pauseBackgroundMusic();
}

void ResumeBackgroundMusic() {
    report("resumeBackgroundMusic", nullptr);
    engine()->resumeBackgroundMusic();
}

}  // namespace GameSound
}  // namespace tarravel
