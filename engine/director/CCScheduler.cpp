/*
 * Runs per-frame work in three ways: update lists by priority class (negative, zero, positive),
 * per-target selector timers, and script handler entries. One hash keyed by target finds each
 * target's update entry and its list; another holds each target's timers. Both hashes retain the
 * target. update walks the three kinds in that order. While update runs, removals of update
 * entries are only marked and are swept at the end. A target or timer removed during its own
 * callback stays alive through the salvaged flags until the walk has passed it.
 */
#include "director/CCScheduler.h"

#include <uthash.h>
#include <utlist.h>

#include <cstdlib>

#include "base/CCArray.h"
#include "base/CCSet.h"
#include "base/ccCArray.h"
#include "director/CCScriptSupport.h"

namespace tarra {

// One per-frame registration, linked into the list of its priority class.
struct ccUpdateListEntry {
    ccUpdateListEntry* prev;
    ccUpdateListEntry* next;
    CCObject* target;
    int priority;
    bool paused;
    // Set instead of unlinking while update walks the lists; update sweeps these entries at its
    // end.
    bool markedForDeletion;
};

// Finds a target's per-frame registration; retains the target while it exists.
struct ccUpdateTargetEntry {
    // Head pointer of the priority list holding the entry, so removal can unlink it without
    // knowing its class.
    ccUpdateListEntry** list;
    // The entry in that list; it is freed together with this record.
    ccUpdateListEntry* entry;
    CCObject* target;
    UT_hash_handle hh;
};

// A target's timers; retains the target while it exists.
struct ccTimerTargetEntry {
    ccArray* timers;
    CCObject* target;
    // Index of the timer that update is running; unscheduleSelector adjusts it when it removes
    // that timer or an earlier one.
    unsigned int timerIndex;
    // Non-null only while that timer's update runs.
    CCTimer* currentTimer;
    // Set when the running timer is removed during its own call; update drops the extra retain
    // taken then, once the call returns.
    bool currentTimerSalvaged;
    bool paused;
    UT_hash_handle hh;
};

namespace {

template <typename T>
T* allocZeroed() {
    auto* p = static_cast<T*>(calloc(1, sizeof(T)));
    if (!p) exit(-1);  // the tables cannot work without memory, as uthash itself decides
    return p;
}

CCTimer* timerAt(const ccArray* timers, unsigned int index) {
    return static_cast<CCTimer*>(timers->slots[index]);
}

// The per-frame entries a "with minimum priority" operation covers: negative ones only when the
// minimum is negative, zero ones when it is not positive, and those at or above the minimum. Each
// list head is read when its walk starts, and the next entry before the current one is handled.
template <typename Fn>
void forEachUpdateFrom(ccUpdateListEntry** negList, ccUpdateListEntry** zeroList, ccUpdateListEntry** posList,
                       int minPriority, Fn fn) {
    ccUpdateListEntry* entry = nullptr;
    ccUpdateListEntry* tmp = nullptr;
    if (minPriority < 0) {
        DL_FOREACH_SAFE(*negList, entry, tmp) {
            if (entry->priority >= minPriority) fn(entry);
        }
    }
    if (minPriority <= 0) {
        DL_FOREACH_SAFE(*zeroList, entry, tmp) { fn(entry); }
    }
    // Example: a minimum of 5 skips the negative and zero lists and visits positive entries from
    // priority 5 up; a minimum of -3 visits negative entries from -3 up, every zero entry and
    // every positive entry.
    DL_FOREACH_SAFE(*posList, entry, tmp) {
        if (entry->priority >= minPriority) fn(entry);
    }
}

}  // namespace

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() {
    // Timers and script entries always go here; update entries go from the system minimum priority
    // up.
    unscheduleAll();
    CC_SAFE_RELEASE(m_pScriptHandlerEntries);
}

void CCScheduler::removeHashElement(ccTimerTargetEntry* element) {
    CCObject* target = element->target;
    ccArrayFree(element->timers);
    HASH_DEL(m_pHashForTimers, element);
    free(element);
    // Last: releasing may destroy the target, whose destructor may call back into the scheduler.
    CC_SAFE_RELEASE(target);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0.0f, paused);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval,
                                   unsigned int repeat, float delay, bool paused) {
    ccTimerTargetEntry* element = nullptr;
    // There is one record per target, created on the first schedule with the pause state given
    // here; later calls keep the record's pause state whatever they pass.
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (!element) {
        element = allocZeroed<ccTimerTargetEntry>();
        element->target = target;
        CC_SAFE_RETAIN(target);
        HASH_ADD_PTR(m_pHashForTimers, target, element);
        element->paused = paused;
    }

    // timers is null only on a fresh record, because calloc zeroed it; the new array has room for
    // 10 timers.
    if (!element->timers) {
        element->timers = ccArrayNew(10);
    } else {
        for (unsigned int i = 0; i < element->timers->count; ++i) {
            CCTimer* timer = timerAt(element->timers, i);
            // A selector already scheduled on this target only gets its interval changed; the
            // repeat and delay of this call are ignored.
            if (timer->getSelector() == selector) {
                timer->setInterval(interval);
                return;
            }
        }
        ccArrayEnsureExtraCapacity(element->timers, 1);
    }

    auto* timer = new CCTimer();
    timer->initWithTarget(target, selector, interval, repeat, delay);
    timer->setScheduler(this);
    ccArrayAppendObject(element->timers, timer);
    // The reference from new is dropped here; from now on the timers array holds the timer.
    timer->release();
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
    if (!target || !selector) return;

    ccTimerTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (!element) return;

    for (unsigned int i = 0; i < element->timers->count; ++i) {
        CCTimer* timer = timerAt(element->timers, i);
        if (timer->getSelector() != selector) continue;

        // The running timer must survive its own removal.
        if (timer == element->currentTimer && !element->currentTimerSalvaged) {
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        // Removal shifts the later timers down by one. Example: with index 2 running, removing
        // index 0 sets timerIndex to 1, and update's increment lands on 2, the timer that was at
        // 3.
        ccArrayRemoveObjectAtIndex(element->timers, i, true);
        // Unsigned on purpose: 0 wraps, and the update loop's increment brings it back to 0.
        if (element->timerIndex >= i) --element->timerIndex;

        if (element->timers->count == 0) {
            // A record emptied while update is on it is only flagged; update frees it after
            // reading the next record.
            if (m_pCurrentTarget == element) {
                m_bCurrentTargetSalvaged = true;
            } else {
                removeHashElement(element);
            }
        }
        return;
    }
}

void CCScheduler::addUpdateHashEntry(ccUpdateListEntry** list, ccUpdateListEntry* listEntry,
                                     CCObject* target) {
    auto* hashElement = allocZeroed<ccUpdateTargetEntry>();
    hashElement->list = list;
    hashElement->entry = listEntry;
    hashElement->target = target;
    // Retained here; removeUpdateFromHash releases it.
    target->retain();
    HASH_ADD_PTR(m_pHashForUpdates, target, hashElement);
}

void CCScheduler::priorityIn(ccUpdateListEntry** list, CCObject* target, int priority, bool paused) {
    auto* listElement = allocZeroed<ccUpdateListEntry>();
    listElement->target = target;
    listElement->priority = priority;
    listElement->paused = paused;

    // Before the first entry of strictly greater priority: equal priorities keep registration order.
    ccUpdateListEntry* element = *list;
    while (element && element->priority <= priority) element = element->next;
    // Example: in a list with priorities 1, 3, 3, 5, a new 3 stops at the 5 and goes before it,
    // after the existing 3s.
    if (element) {
        DL_PREPEND_ELEM(*list, element, listElement);
    } else {
        DL_APPEND(*list, listElement);
    }
    addUpdateHashEntry(list, listElement, target);
}

void CCScheduler::appendIn(ccUpdateListEntry** list, CCObject* target, bool paused) {
    auto* listElement = allocZeroed<ccUpdateListEntry>();
    listElement->target = target;
    listElement->paused = paused;
    DL_APPEND(*list, listElement);
    addUpdateHashEntry(list, listElement, target);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
    // There is nothing to call update on.
    if (!target) return;
    ccUpdateTargetEntry* hashElement = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, hashElement);
    if (hashElement) {
        // Re-registering revives an entry marked for deletion; priority and pause stay as they were.
        hashElement->entry->markedForDeletion = false;
        return;
    }

    // The zero list holds a single priority, so appending needs no search and keeps registration
    // order.
    if (priority == 0) {
        appendIn(&m_pUpdates0List, target, paused);
    } else if (priority < 0) {
        priorityIn(&m_pUpdatesNegList, target, priority, paused);
    } else {
        priorityIn(&m_pUpdatesPosList, target, priority, paused);
    }
}

void CCScheduler::removeUpdateFromHash(ccUpdateListEntry* entry) {
    ccUpdateTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &entry->target, element);
    if (!element) return;

    // Unlinks the entry from whichever list the record points at. The release comes after both
    // frees, so a destructor that calls back finds no record of this target.
    DL_DELETE(*element->list, element->entry);
    free(element->entry);

    CCObject* target = element->target;
    HASH_DEL(m_pHashForUpdates, element);
    free(element);
    target->release();
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
    if (!target) return;

    ccUpdateTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, element);
    if (!element) return;

    // During update the entry is only marked, because the walk already holds the next pointer of
    // the list, and freeing could invalidate it.
    if (m_bUpdateHashLocked) {
        element->entry->markedForDeletion = true;
    } else {
        removeUpdateFromHash(element->entry);
    }
}

void CCScheduler::unscheduleAll() { unscheduleAllWithMinPriority(kCCPrioritySystem); }

void CCScheduler::unscheduleAllWithMinPriority(int minPriority) {
    // Timers have no priority: all of them go.
    ccTimerTargetEntry* element = m_pHashForTimers;
    while (element) {
        // next is read first, because unscheduleAllForTarget may free the current record.
        ccTimerTargetEntry* next = static_cast<ccTimerTargetEntry*>(element->hh.next);
        unscheduleAllForTarget(element->target);
        element = next;
    }

    forEachUpdateFrom(&m_pUpdatesNegList, &m_pUpdates0List, &m_pUpdatesPosList, minPriority,
                      [this](ccUpdateListEntry* entry) { unscheduleUpdateForTarget(entry->target); });

    // Script entries have no priority either, so all are removed.
    if (m_pScriptHandlerEntries) m_pScriptHandlerEntries->removeAllObjects();
}

void CCScheduler::unscheduleAllForTarget(CCObject* target) {
    if (!target) return;

    ccTimerTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (element) {
        // The running timer is kept alive across removal, as in unscheduleSelector; the
        // containment check skips a currentTimer already gone from the array.
        if (element->currentTimer && ccArrayContainsObject(element->timers, element->currentTimer) &&
            !element->currentTimerSalvaged) {
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        ccArrayRemoveAllObjects(element->timers);

        if (m_pCurrentTarget == element) {
            m_bCurrentTargetSalvaged = true;
        } else {
            removeHashElement(element);
        }
    }

    // The target's update registration goes too.
    unscheduleUpdateForTarget(target);
}

unsigned int CCScheduler::scheduleScriptFunc(unsigned int handler, float interval, bool paused) {
    // The returned id is the entry's own id, which unscheduleScriptEntry matches against.
    CCSchedulerScriptHandlerEntry* entry =
        CCSchedulerScriptHandlerEntry::create(static_cast<int>(handler), interval, paused);
    if (!m_pScriptHandlerEntries) {
        m_pScriptHandlerEntries = CCArray::createWithCapacity(20);
        m_pScriptHandlerEntries->retain();
    }
    m_pScriptHandlerEntries->addObject(entry);
    return static_cast<unsigned int>(entry->getEntryId());
}

void CCScheduler::unscheduleScriptEntry(unsigned int scheduleScriptEntryID) {
    if (!m_pScriptHandlerEntries) return;
    // This only marks the entry; update removes marked entries on its next pass.
    for (unsigned int i = m_pScriptHandlerEntries->count(); i-- > 0;) {
        auto* entry = static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->objectAtIndex(i));
        if (static_cast<unsigned int>(entry->getEntryId()) == scheduleScriptEntryID) {
            entry->markedForDeletion();
            break;
        }
    }
}

void CCScheduler::pauseTarget(CCObject* target) {
    ccTimerTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    // Pausing covers the target's timers and its update entry; script entries belong to no target.
    if (element) element->paused = true;

    ccUpdateTargetEntry* elementUpdate = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, elementUpdate);
    if (elementUpdate) elementUpdate->entry->paused = true;
}

void CCScheduler::resumeTarget(CCObject* target) {
    ccTimerTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (element) element->paused = false;

    ccUpdateTargetEntry* elementUpdate = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, elementUpdate);
    if (elementUpdate) elementUpdate->entry->paused = false;
}

bool CCScheduler::isTargetPaused(CCObject* target) {
    ccTimerTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    // The timer record answers first. The update entry is consulted only for a target with no
    // timer record, and a target unknown to both reads as not paused.
    if (element) return element->paused;

    ccUpdateTargetEntry* elementUpdate = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, elementUpdate);
    if (elementUpdate) return elementUpdate->entry->paused;
    return false;
}

CCSet* CCScheduler::pauseAllTargets() { return pauseAllTargetsWithMinPriority(kCCPrioritySystem); }

CCSet* CCScheduler::pauseAllTargetsWithMinPriority(int minPriority) {
    // Timer records are paused whatever the minimum priority; only update entries are filtered.
    // The set collects every paused target for resumeTargets.
    CCSet* idsWithSelectors = new CCSet();
    idsWithSelectors->autorelease();

    for (ccTimerTargetEntry* element = m_pHashForTimers; element;
         element = static_cast<ccTimerTargetEntry*>(element->hh.next)) {
        element->paused = true;
        idsWithSelectors->addObject(element->target);
    }

    forEachUpdateFrom(&m_pUpdatesNegList, &m_pUpdates0List, &m_pUpdatesPosList, minPriority,
                      [idsWithSelectors](ccUpdateListEntry* entry) {
                          entry->paused = true;
                          idsWithSelectors->addObject(entry->target);
                      });
    return idsWithSelectors;
}

void CCScheduler::resumeTargets(CCSet* targetsToResume) {
    if (!targetsToResume) return;
    // Each target gets both its timers and its update entry resumed, even one that was paused
    // before the pause-all call.
    for (auto it = targetsToResume->begin(); it != targetsToResume->end(); ++it) resumeTarget(*it);
}

namespace {

// Calls the per-frame update of every live entry of one list. The next pointer is taken before
// the call; removals requested meanwhile only mark entries, so it stays valid.
void runUpdates(ccUpdateListEntry* list, float dt) {
    ccUpdateListEntry* entry = nullptr;
    ccUpdateListEntry* tmp = nullptr;
    DL_FOREACH_SAFE(list, entry, tmp) {
        if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
    }
}

}  // namespace

void CCScheduler::update(float dt) {
    m_bUpdateHashLocked = true;

    // The time scale applies to updates, timers and script entries alike. Example: a scale of 0.5
    // turns a 1/60 s frame into 1/120 s.
    if (m_fTimeScale != 1.0f) dt *= m_fTimeScale;

    // Negative priorities run first, then zero, then positive; within a list, entries run in list
    // order.
    runUpdates(m_pUpdatesNegList, dt);
    runUpdates(m_pUpdates0List, dt);
    runUpdates(m_pUpdatesPosList, dt);

    for (ccTimerTargetEntry* elt = m_pHashForTimers; elt;) {
        // Exposes the record being walked, so unschedule calls made from inside a timer can
        // recognise it and defer freeing it.
        m_pCurrentTarget = elt;
        m_bCurrentTargetSalvaged = false;

        if (!elt->paused) {
            // The count is re-read every turn: timers may come and go inside the loop.
            for (elt->timerIndex = 0; elt->timerIndex < elt->timers->count; ++elt->timerIndex) {
                elt->currentTimer = timerAt(elt->timers, elt->timerIndex);
                elt->currentTimerSalvaged = false;
                elt->currentTimer->update(dt);
                if (elt->currentTimerSalvaged) {
                    // Removed during its own run: drop the reference the removal kept.
                    elt->currentTimer->release();
                }
                elt->currentTimer = nullptr;
            }
        }

        // The next record is read before the current one may be freed just below.
        elt = static_cast<ccTimerTargetEntry*>(elt->hh.next);
        if (m_bCurrentTargetSalvaged && m_pCurrentTarget->timers->count == 0) {
            removeHashElement(m_pCurrentTarget);
        }
    }
    // The last entry may be gone: keep no dangling pointer for callbacks that follow.
    m_pCurrentTarget = nullptr;

    if (m_pScriptHandlerEntries) {
        // The walk goes backwards, so removing index i leaves the entries still to visit in place.
        for (unsigned int i = m_pScriptHandlerEntries->count(); i-- > 0;) {
            auto* entry =
                static_cast<CCSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->objectAtIndex(i));
            if (entry->isMarkedForDeletion()) {
                m_pScriptHandlerEntries->removeObjectAtIndex(i);
            } else if (!entry->isPaused()) {
                entry->getTimer()->update(dt);
            }
        }
    }

    ccUpdateListEntry* entry = nullptr;
    ccUpdateListEntry* tmp = nullptr;
    // Entries marked during this frame are unlinked now, and their targets released, since no walk
    // depends on them any more.
    for (ccUpdateListEntry** list : {&m_pUpdatesNegList, &m_pUpdates0List, &m_pUpdatesPosList}) {
        DL_FOREACH_SAFE(*list, entry, tmp) {
            if (entry->markedForDeletion) removeUpdateFromHash(entry);
        }
    }

    m_bUpdateHashLocked = false;
    m_pCurrentTarget = nullptr;
}

}  // namespace tarra
