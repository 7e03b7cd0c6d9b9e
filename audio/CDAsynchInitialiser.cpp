/*
 * start schedules the main-thread check and then launches the worker, which builds the manager and
 * sets m_done. The check does nothing until then; it joins the worker, registers observers and
 * posts once the manager exists, then unschedules itself.
 */
#include "CDAsynchInitialiser.h"

#include "CDAudioManager.h"
#include "CDConfig.h"
#include "director/CCNotificationCenter.h"

namespace tarra {

CDAsynchInitialiser::CDAsynchInitialiser()
    : m_finishing(this, schedule_selector(CDAsynchInitialiser::finishOnMainThread)) {}

void CDAsynchInitialiser::start() {
    m_finishing.schedule();
    m_worker = std::thread([this] { main(); });
}

CDAsynchInitialiser::~CDAsynchInitialiser() {
    // Joins only a worker the check has not already joined.
    if (m_worker.joinable()) m_worker.join();
}

void CDAsynchInitialiser::finishOnMainThread(float dt) {
    (void)dt;
    // m_done is set as the worker's last step, so the join below waits only for the thread to
    // exit.
    if (!m_done) return;
    m_worker.join();
    if (CDAudioManager::sharedManagerState() == 2) {
        CDAudioManager::sharedManager()->observeNotifications();
        CCNotificationCenter::sharedNotificationCenter()->postNotification(kCDN_AudioManagerInitialised);
    }
    // The schedule's reference was the last one: nothing of this object is used afterwards.
    m_finishing.unschedule();
}

}  // namespace tarra
