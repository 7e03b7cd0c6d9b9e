// The work of one asynchronous load: decodes its requests in order into the engine's buffers on
// a worker thread and raises the engine's progress after each. The engine joins the worker before
// it goes, and posts the completion on the main thread.
#pragma once

#include <vector>

#include "CDBufferLoadRequest.h"

namespace tarra {

class CDSoundEngine;

class CDAsynchBufferLoader {
public:
    CDAsynchBufferLoader(std::vector<CDBufferLoadRequest> loadRequests, CDSoundEngine* soundEngine);
    void main();

private:
    std::vector<CDBufferLoadRequest> _loadRequests;
    CDSoundEngine* _soundEngine;
};

}  // namespace tarra
