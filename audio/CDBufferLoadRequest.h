// One file to load into one sound id of the engine in the background.
#pragma once

#include <string>

namespace tarra {

class CDBufferLoadRequest {
public:
    CDBufferLoadRequest(int soundId, const char* filePath)
        : filePath_(filePath ? filePath : ""), soundId_(soundId) {}

    const std::string& filePath() const { return filePath_; }
    int soundId() const { return soundId_; }

private:
    std::string filePath_;
    int soundId_;
};

}  // namespace tarra
