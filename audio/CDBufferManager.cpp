/*
 * Maps file paths to engine sound ids. A hit returns the cached id. A miss with create takes the
 * most recently freed id or else the next fresh one, loads the file under it and records it; if
 * the load fails, the id goes back to the free list.
 */
#include "CDBufferManager.h"

#include "CDSoundEngine.h"

namespace tarra {

CDBufferManager::CDBufferManager(CDSoundEngine* theSoundEngine) : soundEngine(theSoundEngine) {
    loadedBuffers.reserve(64);
}

int CDBufferManager::bufferForFile(const std::string& filePath, bool create) {
    const auto found = loadedBuffers.find(filePath);
    if (found != loadedBuffers.end()) return found->second;
    if (!create) return -1;
    int soundId;
    // With ids 0, 1 and 2 loaded and 1 released, the free list is [1], so the next new file gets 1
    // while nextBufferId stays 3.
    if (!freedBuffers.empty()) {
        soundId = freedBuffers.back();
        freedBuffers.pop_back();
    } else {
        soundId = nextBufferId++;
    }
    if (soundEngine->loadBuffer(soundId, filePath.c_str())) {
        loadedBuffers.emplace(filePath, soundId);
        return soundId;
    }
    freedBuffers.push_back(soundId);
    return -1;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath) {
    // Looked up without create, so an unknown path unloads nothing.
    const int soundId = bufferForFile(filePath, false);
    if (soundId == -1) return;
    soundEngine->unloadBuffer(soundId);
    loadedBuffers.erase(filePath);
    freedBuffers.push_back(soundId);
}

}  // namespace tarra
