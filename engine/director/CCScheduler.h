// The scheduler: per-frame updates in three priority lists, interval timers per target, and
// script-handler entries, all driven once per frame by the director.
#pragma once

#include <climits>

#include "base/CCObject.h"
#include "director/CCTimer.h"

namespace tarra {

class CCArray;
class CCSet;

// Priority of the per-frame updates that must run before every other one (the action manager).
constexpr int kCCPrioritySystem = INT_MIN;

// Lowest priority a user's per-frame update should use: everything above the system one.
constexpr int kCCPriorityNonSystemMin = kCCPrioritySystem + 1;

struct ccUpdateListEntry;
struct ccUpdateTargetEntry;
struct ccTimerTargetEntry;

class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float timeScale) { m_fTimeScale = timeScale; }

    // The per-frame tick: per-frame updates by priority, then timers, then script entries.
    void update(float dt) override;

    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);

    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
    void unscheduleUpdateForTarget(const CCObject* target);
    void unscheduleAllForTarget(CCObject* target);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);

    unsigned int scheduleScriptFunc(unsigned int handler, float interval, bool paused);
    void unscheduleScriptEntry(unsigned int scheduleScriptEntryID);

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    bool isTargetPaused(CCObject* target);

    CCSet* pauseAllTargets();
    CCSet* pauseAllTargetsWithMinPriority(int minPriority);
    void resumeTargets(CCSet* targetsToResume);

private:
    void removeHashElement(ccTimerTargetEntry* element);
    void removeUpdateFromHash(ccUpdateListEntry* entry);
    void priorityIn(ccUpdateListEntry** list, CCObject* target, int priority, bool paused);
    void appendIn(ccUpdateListEntry** list, CCObject* target, bool paused);
    void addUpdateHashEntry(ccUpdateListEntry** list, ccUpdateListEntry* listEntry, CCObject* target);

    float m_fTimeScale = 1.0f;
    ccUpdateListEntry* m_pUpdatesNegList = nullptr;
    ccUpdateListEntry* m_pUpdates0List = nullptr;
    ccUpdateListEntry* m_pUpdatesPosList = nullptr;
    ccUpdateTargetEntry* m_pHashForUpdates = nullptr;
    ccTimerTargetEntry* m_pHashForTimers = nullptr;
    ccTimerTargetEntry* m_pCurrentTarget = nullptr;
    bool m_bCurrentTargetSalvaged = false;
    bool m_bUpdateHashLocked = false;
    CCArray* m_pScriptHandlerEntries = nullptr;
};

}  // namespace tarra
