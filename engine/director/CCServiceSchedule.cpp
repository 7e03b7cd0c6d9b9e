#include "director/CCServiceSchedule.h"

#include <algorithm>
#include <vector>

#include "director/CCDirector.h"
#include "director/CCScheduler.h"

namespace tarra {

namespace {

// The schedules that are on. Never destroyed: targets that only a schedule holds stay reachable
// until the process ends.
std::vector<CCServiceSchedule*>& scheduledServices() {
    static auto* scheduled = new std::vector<CCServiceSchedule*>();
    return *scheduled;
}

}  // namespace

CCServiceSchedule::CCServiceSchedule(CCObject* target, SEL_SCHEDULE selector)
    : m_target(target), m_selector(selector) {}

CCServiceSchedule::~CCServiceSchedule() { unschedule(); }

void CCServiceSchedule::schedule() {
    CCScheduler* current = CCDirector::sharedDirector()->getScheduler();
    if (!m_scheduler) {
        CCDirector::addDirectorMadeListener(&CCServiceSchedule::followDirector);
        scheduledServices().push_back(this);
        m_target->retain();
    }
    moveTo(current);
}

void CCServiceSchedule::moveTo(CCScheduler* scheduler) {
    if (scheduler != m_scheduler) {
        if (m_scheduler) {
            m_scheduler->unscheduleSelector(m_selector, m_target);
            m_scheduler->release();
        }
        m_scheduler = scheduler;
        m_scheduler->retain();
    }
    // Again on the same scheduler only sets the interval it already has.
    m_scheduler->scheduleSelector(m_selector, m_target, 0, m_paused);
}

void CCServiceSchedule::unschedule() {
    if (!m_scheduler) return;
    auto& scheduled = scheduledServices();
    scheduled.erase(std::remove(scheduled.begin(), scheduled.end(), this), scheduled.end());
    CCScheduler* scheduler = m_scheduler;
    CCObject* target = m_target;
    m_scheduler = nullptr;
    m_paused = false;
    scheduler->unscheduleSelector(m_selector, target);
    scheduler->release();
    target->release();
}

void CCServiceSchedule::setPaused(bool paused) {
    m_paused = paused;
    if (!m_scheduler) return;
    if (paused) {
        m_scheduler->pauseTarget(m_target);
    } else {
        m_scheduler->resumeTarget(m_target);
    }
}

void CCServiceSchedule::followDirector(CCDirector* director) {
    // A copy: letting go of an old scheduler may destroy what it still held.
    const std::vector<CCServiceSchedule*> scheduled = scheduledServices();
    for (CCServiceSchedule* service : scheduled) service->moveTo(director->getScheduler());
}

}  // namespace tarra
