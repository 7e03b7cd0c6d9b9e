/*
 * Runs one batch of background loads: with the engine's OpenAL context current on this thread,
 * each request is decoded into its sound id in list order. After each load, progress rises by an
 * equal share; at the end it is set to 1 and the engine's finished-load count goes up.
 */
#include "CDAsynchBufferLoader.h"

#include <utility>

#include "CDSoundEngine.h"
#include "linux/CDOpenALDevice.h"

namespace tarra {

CDAsynchBufferLoader::CDAsynchBufferLoader(std::vector<CDBufferLoadRequest> loadRequests,
                                           CDSoundEngine* soundEngine)
    : _loadRequests(std::move(loadRequests)), _soundEngine(soundEngine) {}

void CDAsynchBufferLoader::main() {
    // The engine's context for this thread, whatever is current elsewhere.
    CDThreadContextGuard contextGuard(_soundEngine->openALContext());
    _soundEngine->setAsynchLoadProgress(0.0f);
    if (!_loadRequests.empty()) {
        // With 4 requests the step is 0.25, so progress reads 0.25, 0.5, 0.75 and 1 after each
        // load.
        const float step = 1.0f / static_cast<float>(_loadRequests.size());
        for (const CDBufferLoadRequest& request : _loadRequests) {
            _soundEngine->loadBuffer(request.soundId(), request.filePath().c_str());
            _soundEngine->setAsynchLoadProgress(_soundEngine->asynchLoadProgress() + step);
        }
    }
    // Forced to exactly 1, both for an empty list and for float sums that fall just short.
    _soundEngine->setAsynchLoadProgress(1.0f);
    ++_soundEngine->m_loadsFinished;
}

}  // namespace tarra
