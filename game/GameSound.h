// The game's music and effects, played through the shared audio engine of TarraAudio. Every call
// is also reported to an optional listener, through which tests see what the game played.
#pragma once

#include <functional>

namespace tarravel {
namespace GameSound {

void PlayEffect(const char* file);
void StopAllEffects();
void PauseAllEffects();
void ResumeAllEffects();
void PlayBackgroundMusic(const char* file, bool loop);
void StopBackgroundMusic();
void PauseBackgroundMusic();
void ResumeBackgroundMusic();

// call is the name of the operation ("playEffect", "pauseBackgroundMusic", ...), file the sound
// file or null. An empty listener removes it.
using Listener = std::function<void(const char* call, const char* file)>;
void SetListener(Listener listener);

}  // namespace GameSound
}  // namespace tarravel
