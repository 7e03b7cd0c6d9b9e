#include "CDAsynchInitialiser.h"

#include "CDAudioManager.h"
#include "CDConfig.h"
#include "director/CCDirector.h"
#include "director/CCNotificationCenter.h"
#include "director/CCScheduler.h"

namespace tarra {

void CDAsynchInitialiser::start() {
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(CDAsynchInitialiser::finishOnMainThread), this, 0, false);
    m_worker = std::thread([this] { main(); });
}

CDAsynchInitialiser::~CDAsynchInitialiser() {
    if (m_worker.joinable()) m_worker.join();
}

void CDAsynchInitialiser::finishOnMainThread(float dt) {
    (void)dt;
    if (!m_done) return;
    m_worker.join();
    if (CDAudioManager::sharedManagerState() == 2) {
        CDAudioManager::sharedManager()->observeNotifications();
        CCNotificationCenter::sharedNotificationCenter()->postNotification(kCDN_AudioManagerInitialised);
    }
    // The scheduler's reference was the last one: nothing of this object is used afterwards.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CDAsynchInitialiser::finishOnMainThread), this);
}

}  // namespace tarra
