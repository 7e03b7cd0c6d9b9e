#include "GameSound.h"

#include <utility>

#ifdef TARRAVEL_HAS_AUDIO
#include "SimpleAudioEngine.h"
#endif

namespace tarravel {
namespace GameSound {

namespace {

Listener& listener() {
    static Listener instance;
    return instance;
}

void report(const char* call, const char* file) {
    if (listener()) listener()(call, file);
}

#ifdef TARRAVEL_HAS_AUDIO
TarraAudio::SimpleAudioEngine* engine() { return TarraAudio::SimpleAudioEngine::sharedEngine(); }
#define TARRAVEL_AUDIO(call) engine()->call
#else
// Without the audio module the game runs silent.
#define TARRAVEL_AUDIO(call) ((void)0)
#endif

}  // namespace

void SetListener(Listener l) { listener() = std::move(l); }

void PlayEffect(const char* file) {
    report("playEffect", file);
    TARRAVEL_AUDIO(playEffect(file));
}

void StopAllEffects() {
    report("stopAllEffects", nullptr);
    TARRAVEL_AUDIO(stopAllEffects());
}

void PauseAllEffects() {
    report("pauseAllEffects", nullptr);
    TARRAVEL_AUDIO(pauseAllEffects());
}

void ResumeAllEffects() {
    report("resumeAllEffects", nullptr);
    TARRAVEL_AUDIO(resumeAllEffects());
}

void PlayBackgroundMusic(const char* file, bool loop) {
    report("playBackgroundMusic", file);
    TARRAVEL_AUDIO(playBackgroundMusic(file, loop));
}

void StopBackgroundMusic() {
    report("stopBackgroundMusic", nullptr);
    TARRAVEL_AUDIO(stopBackgroundMusic());
}

void PauseBackgroundMusic() {
    report("pauseBackgroundMusic", nullptr);
    TARRAVEL_AUDIO(pauseBackgroundMusic());
}

void ResumeBackgroundMusic() {
    report("resumeBackgroundMusic", nullptr);
    TARRAVEL_AUDIO(resumeBackgroundMusic());
}

}  // namespace GameSound
}  // namespace tarravel
