// The per-frame selector of a service that outlives directors (the sound engine's load
// deliveries, the music's end calls, the HTTP client's responses). A director's end and purge
// unschedules everything its scheduler runs; a schedule made with this is taken up by every
// director made after it, for as long as it is scheduled. While scheduled it holds its target, so
// a target that only its schedule kept (an initialiser, an engine whose owner let go) lives on
// between an ended director and the next. Main thread only.
#pragma once

#include "director/CCTimer.h"

namespace tarra {

class CCDirector;
class CCScheduler;

class CCServiceSchedule {
public:
    // Not scheduled yet.
    CCServiceSchedule(CCObject* target, SEL_SCHEDULE selector);
    ~CCServiceSchedule();
    CCServiceSchedule(const CCServiceSchedule&) = delete;
    CCServiceSchedule& operator=(const CCServiceSchedule&) = delete;

    // Runs the selector every frame of the current director (made when none exists). Scheduling
    // again changes nothing, except that it moves to the director's scheduler of the time.
    void schedule();
    // Stops it and lets go of the target, which may then be destroyed (with this, when it is the
    // target's own): call it last.
    void unschedule();
    // Pauses or resumes the target as a whole on its scheduler, and on the directors after it.
    void setPaused(bool paused);
    bool isScheduled() const { return m_scheduler != nullptr; }

private:
    void moveTo(CCScheduler* scheduler);
    static void followDirector(CCDirector* director);

    CCObject* m_target;
    SEL_SCHEDULE m_selector;
    CCScheduler* m_scheduler = nullptr;  // retained while scheduled
    bool m_paused = false;
};

}  // namespace tarra
