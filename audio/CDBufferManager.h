// Which file sits in which buffer of the sound engine: hands out sound ids (the most recently
// freed first), loads a file on first demand and unloads it on request. Main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace tarra {

class CDSoundEngine;

class CDBufferManager {
public:
    explicit CDBufferManager(CDSoundEngine* theSoundEngine);

    // The sound id of the file; loads it first when create is set. -1 when not loaded.
    int bufferForFile(const std::string& filePath, bool create);
    void releaseBufferForFile(const std::string& filePath);

private:
    std::unordered_map<std::string, int> loadedBuffers;
    std::vector<int> freedBuffers;
    CDSoundEngine* soundEngine;
    int nextBufferId = 0;
};

}  // namespace tarra
