// Builds the shared audio manager on a worker thread, then finishes on the main thread: the
// manager's observers are registered and "kCDN_AudioManagerInitialised" is posted there, since
// the notification centre belongs to the main thread.
#pragma once

#include <atomic>
#include <thread>

#include "base/CCObject.h"
#include "director/CCServiceSchedule.h"

namespace tarra {

class CDAsynchInitialiser : public CCObject {
public:
    CDAsynchInitialiser();
    // Starts the worker and schedules the main-thread check, which holds this object until it
    // has finished, whichever director is current by then.
    void start();
    // Worker: builds the manager.
    void main();
    ~CDAsynchInitialiser() override;

private:
    void finishOnMainThread(float dt);

    std::thread m_worker;
    std::atomic<bool> m_done{false};
    CCServiceSchedule m_finishing;
};

}  // namespace tarra
