// The frame timer: the main loop paces itself on a steady clock and runs one director frame per
// animation interval, in whole ticks of 1/60 s. A tick that comes late is run once and the ones
// it missed are skipped, never caught up.
#pragma once

#include <chrono>

namespace tarra {

class CCDirectorCaller {
public:
    using Clock = std::chrono::steady_clock;

    static CCDirectorCaller* sharedDirectorCaller();

    // (Re)starts the timer from the stored interval: the first tick is one period from now.
    void startMainLoop();
    // Whole ticks of 1/60 s (truncated, at least one), then restarts the timer.
    void setAnimationInterval(double seconds);
    // One frame: lock the GL context, the director's main loop, present, unlock, then the queued
    // input events.
    void timerFired();
    // Stops the timer and destroys the shared instance (after the tick, when called from one).
    void end();

    int interval() const { return m_interval; }
    void setInterval(int interval) { m_interval = interval; }
    // The timer's period in seconds, single precision as the interval / 60.
    float period() const { return static_cast<float>(m_interval) / 60.0f; }
    bool isRunning() const { return m_running; }
    Clock::time_point nextFireTime() const { return m_nextFire; }

    // Fires one tick when `now` has reached the next fire time and moves the fire time to the
    // first whole period after `now`. Returns whether it fired.
    bool fireIfDue(Clock::time_point now);

    // The first time after `now` on the grid due + k * period (k >= 1).
    static Clock::time_point nextDueAfter(Clock::time_point due, Clock::time_point now,
                                          Clock::duration period);

    // Ticks until the shared frame timer ends, waiting for window events between ticks.
    static void runMainLoop();

private:
    CCDirectorCaller() = default;
    ~CCDirectorCaller();
    Clock::duration periodDuration() const;

    int m_interval = 1;
    bool m_running = false;
    bool m_inTick = false;
    bool m_deleteAfterTick = false;
    Clock::time_point m_nextFire;
};

}  // namespace tarra
