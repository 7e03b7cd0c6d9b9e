/*
 * Drives one scheduled callback. The first update only starts the clock. Later updates add dt and
 * fire once the first delay or the interval has elapsed, either forever or until the repeat count
 * is used up. When the count is used up, the timer asks its scheduler to unschedule it.
 */
#include "director/CCTimer.h"

#include "director/CCScheduler.h"
#include "director/CCScriptSupport.h"

namespace tarra {

CCTimer::CCTimer() = default;

CCTimer* CCTimer::create(CCObject* target, SEL_SCHEDULE selector) { return create(target, selector, 0.0f); }

CCTimer* CCTimer::create(CCObject* target, SEL_SCHEDULE selector, float interval) {
    auto* timer = new CCTimer();
    timer->initWithTarget(target, selector, interval, kCCRepeatForever, 0.0f);
    timer->autorelease();
    return timer;
}

CCTimer* CCTimer::create(int scriptHandler, float interval) {
    auto* timer = new CCTimer();
    timer->initWithScriptHandler(scriptHandler, interval);
    timer->autorelease();
    return timer;
}

bool CCTimer::initWithTarget(CCObject* target, SEL_SCHEDULE selector, float interval, unsigned int repeat,
                             float delay) {
    m_pTarget = target;
    m_pfnSelector = selector;
    // An elapsed time of -1 marks a timer that has not started yet; update tests for exactly this
    // value.
    m_fElapsed = -1.0f;
    m_fInterval = interval;
    m_fDelay = delay;
    // A zero or negative delay means the timer fires on the interval alone.
    m_bUseDelay = delay > 0.0f;
    m_uRepeat = repeat;
    m_bRunForever = repeat == kCCRepeatForever;
    return true;
}

bool CCTimer::initWithScriptHandler(int handler, float interval) {
    m_nScriptHandler = handler;
    m_fElapsed = -1.0f;
    m_fInterval = interval;
    return true;
}

void CCTimer::fire() {
    // The argument passed is the accumulated elapsed time, not the last frame's dt.
    if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
    if (m_nScriptHandler != 0) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->executeSchedule(m_nScriptHandler, m_fElapsed, nullptr);
        }
    }
}

void CCTimer::update(float dt) {
    // The first call only starts the clock.
    if (m_fElapsed == -1.0f) {
        m_fElapsed = 0.0f;
        m_uTimesExecuted = 0;
        return;
    }

    m_fElapsed += dt;
    // With interval 0.5 and frames of 0.2, elapsed goes 0.2, 0.4, 0.6, the timer fires at 0.6 and
    // resets to 0, so the 0.1 overshoot is dropped. An interval of 0 fires on every frame after
    // the first.
    if (m_bRunForever && !m_bUseDelay) {
        if (m_fElapsed >= m_fInterval) {
            fire();
            m_fElapsed = 0.0f;
        }
        return;
    }

    if (m_bUseDelay) {
        if (m_fElapsed >= m_fDelay) {
            fire();
            // With delay 1 and elapsed 1.3, the timer fires and keeps 0.3 toward the first
            // interval. This firing counts toward the repeats.
            m_fElapsed -= m_fDelay;  // the delayed firing keeps its overshoot
            ++m_uTimesExecuted;
            m_bUseDelay = false;
        }
    } else if (m_fElapsed >= m_fInterval) {
        fire();
        m_fElapsed = 0.0f;
        ++m_uTimesExecuted;
    }

    // Repeat n means n + 1 firings; the scheduler running this timer drops it afterwards.
    if (!m_bRunForever && m_uTimesExecuted > m_uRepeat && m_pScheduler) {
        m_pScheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
    }
}

}  // namespace tarra
