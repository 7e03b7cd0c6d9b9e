// A timer of the scheduler: calls a member function of its target (or a script handler) when its
// interval has elapsed, a given number of times or forever, optionally after a first delay.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCScheduler;

// A schedule selector: a member function of the target taking the seconds since its last call.
typedef void (CCObject::*SEL_SCHEDULE)(float);
#define schedule_selector(_SELECTOR) static_cast<::tarra::SEL_SCHEDULE>(&_SELECTOR)

// Repeat count meaning "forever".
constexpr unsigned int kCCRepeatForever = 0xFFFFFFFE;

class CCTimer : public CCObject {
public:
    CCTimer();

    static CCTimer* create(CCObject* target, SEL_SCHEDULE selector);
    static CCTimer* create(CCObject* target, SEL_SCHEDULE selector, float interval);
    static CCTimer* create(int scriptHandler, float interval);

    bool initWithTarget(CCObject* target, SEL_SCHEDULE selector, float interval = 0.0f,
                        unsigned int repeat = kCCRepeatForever, float delay = 0.0f);
    bool initWithScriptHandler(int handler, float interval);

    float getInterval() const { return m_fInterval; }
    void setInterval(float interval) { m_fInterval = interval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
    int getScriptHandler() const { return m_nScriptHandler; }

    // The scheduler that runs this timer; a finished timer unschedules itself there. Null for a
    // timer that no scheduler runs (it then just stops firing once its repeats are used up).
    CCScheduler* getScheduler() const { return m_pScheduler; }
    void setScheduler(CCScheduler* scheduler) { m_pScheduler = scheduler; }

    void update(float dt) override;

private:
    void fire();

    CCObject* m_pTarget = nullptr;
    float m_fElapsed = -1.0f;
    bool m_bRunForever = false;
    bool m_bUseDelay = false;
    unsigned int m_uTimesExecuted = 0;
    unsigned int m_uRepeat = 0;
    float m_fDelay = 0.0f;
    float m_fInterval = 0.0f;
    SEL_SCHEDULE m_pfnSelector = nullptr;
    int m_nScriptHandler = 0;
    CCScheduler* m_pScheduler = nullptr;
};

}  // namespace tarra
