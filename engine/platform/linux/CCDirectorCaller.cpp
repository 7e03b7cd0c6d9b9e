/*
 * Paces frames on a steady clock. runMainLoop waits for window events, or sleeps, until the shared
 * caller's fire time; then fireIfDue runs timerFired and moves the fire time onto the next grid
 * point after now. The shared instance sits in a file-level pointer that end() and the destructor
 * clear. When end() is called inside a tick, the delete waits until timerFired finishes.
 */
#include "platform/linux/CCDirectorCaller.h"

#include <thread>

#include "director/CCDirector.h"
#include "platform/CCEventDispatcher.h"
#include "platform/linux/EAGLView.h"

namespace tarra {

namespace {
CCDirectorCaller* s_sharedDirectorCaller = nullptr;
}

CCDirectorCaller* CCDirectorCaller::sharedDirectorCaller() {
    if (!s_sharedDirectorCaller) s_sharedDirectorCaller = new CCDirectorCaller();
    return s_sharedDirectorCaller;
}

CCDirectorCaller::~CCDirectorCaller() {
    if (s_sharedDirectorCaller == this) s_sharedDirectorCaller = nullptr;
}

CCDirectorCaller::Clock::duration CCDirectorCaller::periodDuration() const {
    // The float period passes through double seconds and is cut down to the clock's tick.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period()));
}

void CCDirectorCaller::startMainLoop() {
    m_running = true;
    m_nextFire = Clock::now() + periodDuration();
}

void CCDirectorCaller::setAnimationInterval(double seconds) {
    // Below 1/60 s the interval would be 0 ticks: a timer that fires as fast as the loop spins.
    int ticks = static_cast<int>(60.0 * seconds);
    // Example: 1/30 s gives 2 ticks; 0.01 s gives 0, which is raised to 1.
    m_interval = ticks < 1 ? 1 : ticks;
    startMainLoop();
}

CCDirectorCaller::Clock::time_point CCDirectorCaller::nextDueAfter(Clock::time_point due,
                                                                   Clock::time_point now,
                                                                   Clock::duration period) {
    if (period <= Clock::duration::zero()) return now;
    if (now < due) return due;
    // Example: due 100 ms, now 350 ms, period 100 ms: two periods were missed, so the next fire is
    // at 400 ms.
    auto missed = (now - due) / period;
    return due + (missed + 1) * period;
}

bool CCDirectorCaller::fireIfDue(Clock::time_point now) {
    if (!m_running || now < m_nextFire) return false;
    // Moved before the tick, which may delete this object.
    m_nextFire = nextDueAfter(m_nextFire, now, periodDuration());
    timerFired();
    return true;
}

void CCDirectorCaller::timerFired() {
    m_inTick = true;
    EAGLView* view = EAGLView::sharedEGLView();
    if (view) view->lockOpenGLContext();
    // The director may purge itself here, which ends the GL view and this timer; the tick still
    // finishes, and the instance goes afterwards.
    CCDirector::sharedDirector()->mainLoop();
    if (view) {
        view->flushBuffer();
        view->unlockOpenGLContext();
    }
    CCEventDispatcher::sharedDispatcher()->dispatchQueuedEvents();
    m_inTick = false;
    // This is the last step, so nothing of the object is touched after the delete.
    if (m_deleteAfterTick) delete this;
}

void CCDirectorCaller::end() {
    m_running = false;
    if (s_sharedDirectorCaller == this) s_sharedDirectorCaller = nullptr;
    if (m_inTick) {
        m_deleteAfterTick = true;
    } else {
        delete this;
    }
}

void CCDirectorCaller::runMainLoop() {
    // The global is read again on each pass, as a tick or an event may have ended it.
    while (s_sharedDirectorCaller && s_sharedDirectorCaller->m_running) {
        CCDirectorCaller* caller = s_sharedDirectorCaller;
        Clock::time_point due = caller->m_nextFire;
        if (EAGLView* view = EAGLView::sharedEGLView()) {
            view->waitEventsUntil(due);
        } else {
            std::this_thread::sleep_until(due);
        }
        // Event handling may have ended or replaced the timer.
        if (s_sharedDirectorCaller) s_sharedDirectorCaller->fireIfDue(Clock::now());
    }
}

}  // namespace tarra
