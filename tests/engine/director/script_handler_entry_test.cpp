/*
 * Tests script handler entries and how the scheduler and the notification centre reach a script
 * engine through them. RecordingEngine is installed as the engine and records each handler given
 * back through removeScriptHandler, each scheduled call's handler and time, and a count of
 * notification events. Every test runs inside the pool fixture. TearDown removes the installed
 * engine, so later tests run with none.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "NullScriptEngine.h"
#include "PoolScope.h"
#include "director/CCNotificationCenter.h"
#include "director/CCScheduler.h"
#include "director/CCScriptSupport.h"

using namespace tarra;

namespace {

// Records the calls the scheduler, the entries and the notification centre make.
class RecordingEngine : public tarra_test::NullScriptEngine {
public:
    void removeScriptHandler(int handler) override { removedHandlers.push_back(handler); }
    int executeNotificationEvent(CCNotificationCenter*, const char*) override {
        ++notifications;
        return 0;
    }
    int executeSchedule(int handler, float dt, CCNode* node) override {
        scheduled.push_back(handler);
        times.push_back(dt);
        // Script functions scheduled without a node reach the engine with a null node.
        EXPECT_EQ(node, nullptr);
        return 0;
    }

    std::vector<int> removedHandlers;
    std::vector<int> scheduled;
    std::vector<float> times;
    int notifications = 0;
};

class ScriptEntryTest : public tarra_test::PoolTest {
protected:
    void TearDown() override {
        CCScriptEngineManager::sharedManager()->removeScriptEngine();
        tarra_test::PoolTest::TearDown();
    }
    RecordingEngine* install() {
        auto* engine = new RecordingEngine();
        CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
        return engine;
    }
};

TEST_F(ScriptEntryTest, EntryIdsAreConsecutiveAcrossEveryKind) {
    // One counter supplies the ids, whichever kind of entry is created.
    int first = CCScriptHandlerEntry::create(1)->getEntryId();
    int second = CCSchedulerScriptHandlerEntry::create(2, 0.5f, false)->getEntryId();
    CCTouchScriptHandlerEntry* touch = CCTouchScriptHandlerEntry::create(3, true, -5, true);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(touch->getEntryId(), first + 2);
    EXPECT_TRUE(touch->isMultiTouches());
    EXPECT_EQ(touch->getPriority(), -5);
    EXPECT_TRUE(touch->getSwallowsTouches());
}

TEST_F(ScriptEntryTest, SchedulerEntryOwnsItsTimer) {
    CCSchedulerScriptHandlerEntry* entry = CCSchedulerScriptHandlerEntry::create(9, 0.25f, true);
    // The retain keeps the entry alive through drainPool so its timer can be inspected.
    entry->retain();
    drainPool();
    CCTimer* timer = entry->getTimer();
    // The entry holds the timer's only reference, so releasing the entry frees it.
    EXPECT_EQ(timer->retainCount(), 1u);
    EXPECT_FLOAT_EQ(timer->getInterval(), 0.25f);
    EXPECT_EQ(timer->getScriptHandler(), 9);
    // The third create argument set the paused flag.
    EXPECT_TRUE(entry->isPaused());
    EXPECT_FALSE(entry->isMarkedForDeletion());
    entry->markedForDeletion();
    EXPECT_TRUE(entry->isMarkedForDeletion());
    entry->release();  // destroys the timer too (LSan would report it otherwise)
}

TEST_F(ScriptEntryTest, DestroyedEntriesGiveTheirHandlersBackOnce) {
    RecordingEngine* engine = install();
    CCScriptHandlerEntry::create(11);
    CCSchedulerScriptHandlerEntry::create(12, 0.0f, false);
    CCTouchScriptHandlerEntry::create(13, false, 0, false);
    // Handler 0 is never reported to removeScriptHandler.
    CCScriptHandlerEntry::create(0);  // no handler: nothing to give back
    // Draining the pool destroys all four entries, so their handlers are given back now.
    drainPool();
    // Sorting makes the check ignore the order in which the pool destroyed the entries.
    std::sort(engine->removedHandlers.begin(), engine->removedHandlers.end());
    EXPECT_EQ(engine->removedHandlers, (std::vector<int>{11, 12, 13}));
}

TEST_F(ScriptEntryTest, SchedulerFiresScriptEntriesThroughTheEngine) {
    RecordingEngine* engine = install();
    auto* scheduler = new CCScheduler();
    unsigned int kept = scheduler->scheduleScriptFunc(21, 0.0f, false);
    scheduler->scheduleScriptFunc(22, 0.0f, true);  // paused: never fires
    unsigned int dropped = scheduler->scheduleScriptFunc(23, 0.0f, false);
    scheduler->update(0.0f);  // arms the timers
    // dropped is only marked here, so the next update drops it before it fires.
    scheduler->unscheduleScriptEntry(dropped);
    scheduler->update(0.5f);
    scheduler->update(0.25f);
    // Entries run from the last to the first; a marked one is dropped before it fires.
    EXPECT_EQ(engine->scheduled, (std::vector<int>{21, 21}));
    // With interval 0, each firing passes the frame's own time: 0.5, then 0.25.
    EXPECT_EQ(engine->times, (std::vector<float>{0.5f, 0.25f}));
    scheduler->unscheduleScriptEntry(kept);
    scheduler->release();
}

TEST_F(ScriptEntryTest, ScriptObserversPostThroughTheEngine) {
    RecordingEngine* engine = install();
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    auto* target = new CCObject();
    center->registerScriptObserver(target, 5, "scripted");
    center->postNotification("scripted");
    // No observer exists for "other", so the count stays at one.
    center->postNotification("other");
    EXPECT_EQ(engine->notifications, 1);
    CCNotificationCenter::purgeNotificationCenter();
    target->release();
}

}  // namespace
