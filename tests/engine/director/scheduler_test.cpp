/*
 * Tests CCScheduler: timer firing sequences driven by a table of frame times, the priority order
 * of per-frame updates, changes made from inside callbacks, pausing, bulk unscheduling, time scale
 * and script entries. Recorder serves as the target for both kinds of scheduling. Its update logs
 * its name and counts calls, while tick and tock record the elapsed time each firing passes in.
 * Its hooks let callbacks change the schedule in the middle of a tick. Most tests read retain
 * counts: a target created with new is at 1, and each scheduler entry holding it adds one.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PoolScope.h"
#include "base/CCSet.h"
#include "director/CCScheduler.h"

using namespace tarra;

namespace {

// A scheduler target that logs its per-frame updates and timer firings, and can run a hook
// from inside either callback.
class Recorder : public CCObject {
public:
    Recorder(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void update(float dt) override {
        // m_log is null for recorders used only as timer targets, so those updates only count.
        if (m_log) m_log->push_back(m_name);
        ++updates;
        if (onUpdate) onUpdate();
    }
    // elapsed is the time the timer passed in, which the table cases compare with expectedFirings.
    void tick(float elapsed) {
        fired.push_back(elapsed);
        if (onTick) onTick();
    }
    void tock(float elapsed) { tocks.push_back(elapsed); }

    std::vector<float> fired;
    std::vector<float> tocks;
    int updates = 0;
    std::function<void()> onUpdate;
    std::function<void()> onTick;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class SchedulerTest : public tarra_test::PoolTest {
protected:
    void TearDown() override {
        scheduler->release();
        tarra_test::PoolTest::TearDown();
    }
    CCScheduler* scheduler = new CCScheduler();
    std::vector<std::string> log;
};

// interval, repeat and delay go straight to scheduleSelector, frames are fed to update in order,
// and stillScheduled says whether the entry should still hold the target afterwards.
struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    std::vector<float> frames;  // the first update only starts the timer
    std::vector<float> expectedFirings;
    bool stillScheduled;
};

// Lets gtest print a failing case by its name rather than its bytes.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerSequenceTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerSequenceTest, FiresWithAccumulatedElapsedTime) {
    const TimerCase& c = GetParam();
    auto* target = new Recorder(nullptr, "t");
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), target, c.interval, c.repeat, c.delay,
                                false);
    // The timer is not paused, so every frame counts toward it.
    for (float dt : c.frames) scheduler->update(dt);

    ASSERT_EQ(target->fired.size(), c.expectedFirings.size());
    for (size_t i = 0; i < c.expectedFirings.size(); ++i) {
        EXPECT_FLOAT_EQ(target->fired[i], c.expectedFirings[i]) << "firing " << i;
    }
    // The scheduler's entry holds one reference while a timer remains.
    EXPECT_EQ(target->retainCount(), c.stillScheduled ? 2u : 1u);
    target->release();
}

// Used by NaNFrameNeverFires, which expects no firing even after the 5.0 frame that follows the
// NaN frame.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerSequenceTest,
    ::testing::Values(
        TimerCase{"EveryFrame", 0.0f, kCCRepeatForever, 0.0f, {0.1f, 0.1f, 0.2f}, {0.1f, 0.2f}, true},
        TimerCase{"AccumulatesToInterval",
                  2.0f,
                  kCCRepeatForever,
                  0.0f,
                  {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
                  {2.0f},
                  true},
        // A long frame fires once with its whole time and drops the overshoot: no catching up.
        TimerCase{
            "OvershootDropped", 2.0f, kCCRepeatForever, 0.0f, {0.0f, 3.0f, 1.5f, 0.5f}, {3.0f, 2.0f}, true},
        TimerCase{"OneShot", 1.0f, 0, 0.0f, {0.0f, 1.0f, 1.0f, 1.0f}, {1.0f}, false},
        // repeat n fires n + 1 times, the delayed firing included; the delay keeps its overshoot.
        TimerCase{"RepeatTwoAfterDelay",
                  0.5f,
                  2,
                  1.0f,
                  {0.0f, 1.25f, 0.25f, 0.5f, 0.5f, 0.5f},
                  {1.25f, 0.5f, 0.5f},
                  false},
        TimerCase{"DelayThenForever",
                  1.0f,
                  kCCRepeatForever,
                  1.0f,
                  {0.0f, 1.5f, 0.5f, 0.5f, 0.5f},
                  {1.5f, 1.0f, 1.0f},
                  true},
        TimerCase{"RepeatOneFiresTwice", 0.0f, 1, 0.0f, {0.0f, 0.1f, 0.2f, 0.3f}, {0.1f, 0.2f}, false},
        TimerCase{"NaNFrameNeverFires", 1.0f, kCCRepeatForever, 0.0f, {0.0f, kNaN, 5.0f}, {}, true},
        TimerCase{"NotStartedBeforeFirstUpdate", 0.0f, 0, 0.0f, {}, {}, true}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

// Each target gets its own update entry at the given priority, and kCCPrioritySystem is one of the
// priorities.
TEST_F(SchedulerTest, PerFrameUpdatesRunByPriorityWithTiesInRegistrationOrder) {
    std::vector<Recorder*> targets;
    auto add = [&](const char* name, int priority) {
        auto* t = new Recorder(&log, name);
        scheduler->scheduleUpdateForTarget(t, priority, false);
        targets.push_back(t);
    };
    add("5a", 5);
    add("5b", 5);
    add("5c", 5);
    add("3", 3);
    add("5d", 5);
    add("0a", 0);
    add("-1", -1);
    add("min", kCCPrioritySystem);
    add("0b", 0);
    add("-7", -7);
    // A second registration keeps the first priority.
    scheduler->scheduleUpdateForTarget(targets[0], -100, false);

    scheduler->update(0.016f);
    // Lower priorities run first, kCCPrioritySystem comes before -7, and the four priority-5
    // targets keep their registration order. targets[0] stays with the 5s despite the -100 call.
    EXPECT_EQ(log, (std::vector<std::string>{"min", "-7", "-1", "0a", "0b", "3", "5a", "5b", "5c", "5d"}));
    for (Recorder* t : targets) {
        // Each target holds exactly one update entry, because the second registration added no
        // reference.
        EXPECT_EQ(t->retainCount(), 2u);
        t->release();
    }
}

TEST_F(SchedulerTest, RemovalsFromInsideUpdatesAreDeferredToTheEndOfTheTick) {
    auto* a = new Recorder(&log, "a");
    auto* b = new Recorder(&log, "b");
    auto* c = new Recorder(&log, "c");
    scheduler->scheduleUpdateForTarget(a, 0, false);
    scheduler->scheduleUpdateForTarget(b, 0, false);
    scheduler->scheduleUpdateForTarget(c, 0, false);

    // a removes itself and the later b: b is not called in this tick; both stay registered
    // (retained) until the tick ends.
    a->onUpdate = [&] {
        scheduler->unscheduleUpdateForTarget(a);
        scheduler->unscheduleUpdateForTarget(b);
        EXPECT_EQ(a->retainCount(), 2u);
        EXPECT_EQ(b->retainCount(), 2u);
    };
    scheduler->update(0.1f);
    // c still runs in the same tick, after the skipped b.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    // Once the tick ends, the marked entries are dropped and their references released.
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 1u);

    // Re-registering a marked entry in the same tick revives it.
    log.clear();
    c->onUpdate = [&] {
        scheduler->unscheduleUpdateForTarget(c);
        scheduler->scheduleUpdateForTarget(c, 0, false);
    };
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    // c is called once in each of the two ticks, so the revived entry is neither dropped nor
    // doubled.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "c"}));

    for (Recorder* t : {a, b, c}) t->release();
}

TEST_F(SchedulerTest, TargetReleasedOnlyByTheSchedulerSurvivesItsOwnUnschedule) {
    auto* a = new Recorder(&log, "a");
    scheduler->scheduleUpdateForTarget(a, 0, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), a, 0.0f, false);
    a->release();  // the scheduler's two entries now own it
    // Unscheduling both entries from inside a's own update would let go of a's last references
    // while a is still running.
    a->onUpdate = [&] { scheduler->unscheduleAllForTarget(a); };
    scheduler->update(0.1f);  // ASan reports any use after the entries let go
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    scheduler->update(0.1f);
    // The second tick calls nothing, because both entries are gone.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, TimerRemovedDuringItsOwnCallbackIsSalvaged) {
    auto* t = new Recorder(nullptr, "t");
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), t, 0.0f, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tock), t, 0.0f, false);
    // tick unschedules itself in its own first firing.
    t->onTick = [&] { scheduler->unscheduleSelector(schedule_selector(Recorder::tick), t); };
    // The first update only arms both timers, and each 0.1 frame then fires tock, giving two
    // tocks.
    scheduler->update(0.0f);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    // tick ran once and removed itself; tock slid into its slot and still ran in that same pass.
    EXPECT_EQ(t->fired.size(), 1u);
    EXPECT_EQ(t->tocks.size(), 2u);
    t->release();
}

TEST_F(SchedulerTest, EntryThatLosesAllTimersButGainsOneInTheSameRunSurvives) {
    auto* t = new Recorder(nullptr, "t");
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), t, 0.0f, false);
    bool done = false;
    // done keeps tick from acting after its first firing.
    t->onTick = [&] {
        if (done) return;
        done = true;
        scheduler->unscheduleAllForTarget(t);
        scheduler->scheduleSelector(schedule_selector(Recorder::tock), t, 0.0f, false);
    };
    scheduler->update(0.0f);
    scheduler->update(0.1f);  // tick fires and swaps itself for tock
    scheduler->update(0.2f);  // tock's first update only arms it
    scheduler->update(0.3f);
    EXPECT_EQ(t->fired.size(), 1u);
    ASSERT_EQ(t->tocks.size(), 1u);
    EXPECT_FLOAT_EQ(t->tocks[0], 0.3f);
    // The entry survives holding only tock, so it keeps its one reference.
    EXPECT_EQ(t->retainCount(), 2u);
    t->release();
}

TEST_F(SchedulerTest, EmptiedEntryIsRemovedAfterItsRun) {
    auto* t = new Recorder(nullptr, "t");
    auto* other = new Recorder(nullptr, "o");
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), t, 0.0f, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), other, 0.0f, false);
    // The first entry's callback removes the second entry at once (it is not running).
    t->onTick = [&] {
        scheduler->unscheduleAllForTarget(t);
        scheduler->unscheduleAllForTarget(other);
        EXPECT_EQ(t->retainCount(), 2u);  // salvaged until its run ends
        EXPECT_EQ(other->retainCount(), 1u);
    };
    scheduler->update(0.0f);
    scheduler->update(0.1f);
    // t's emptied entry is released once its run ends.
    EXPECT_EQ(t->retainCount(), 1u);
    // other was removed before its entry's turn in that tick, so its tick never fired.
    EXPECT_TRUE(other->fired.empty());
    t->release();
    other->release();
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    auto* t = new Recorder(nullptr, "t");
    // The first call registers a one-shot (repeat 0) at interval 1.0, paused.
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), t, 1.0f, 0, 0.0f, true);
    // Neither the repeat, the delay nor the paused flag of the second call apply.
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), t, 0.5f, kCCRepeatForever, 5.0f, false);
    // The paused flag from the first call is kept, so the test must resume the target before any
    // firing.
    EXPECT_TRUE(scheduler->isTargetPaused(t));
    scheduler->resumeTarget(t);
    // The first 0.5 arms the timer and the second reaches the new 0.5 interval and fires once.
    // Repeat 0 then ends it, which is why the entry's reference is gone.
    for (int i = 0; i < 4; ++i) scheduler->update(0.5f);
    EXPECT_EQ(t->fired, (std::vector<float>{0.5f}));  // still a one-shot
    EXPECT_EQ(t->retainCount(), 1u);
    t->release();
}

TEST_F(SchedulerTest, PausedTargetsSkipUpdatesAndTimersDoNotAccumulate) {
    auto* t = new Recorder(&log, "t");
    scheduler->scheduleUpdateForTarget(t, 0, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), t, 1.0f, false);
    // This frame both arms the timer and delivers t's one update.
    scheduler->update(0.0f);
    scheduler->pauseTarget(t);
    EXPECT_TRUE(scheduler->isTargetPaused(t));
    // While paused, five 1.0 frames neither call update nor fire the timer.
    for (int i = 0; i < 5; ++i) scheduler->update(1.0f);
    EXPECT_TRUE(t->fired.empty());
    EXPECT_EQ(t->updates, 1);
    scheduler->resumeTarget(t);
    scheduler->update(0.5f);
    EXPECT_TRUE(t->fired.empty());
    scheduler->update(0.5f);
    // After resuming, 0.5 + 0.5 first reaches the 1.0 interval, so none of the five paused seconds
    // counted toward it.
    EXPECT_EQ(t->fired, (std::vector<float>{1.0f}));
    t->release();

    auto* unknown = new Recorder(nullptr, "u");
    EXPECT_FALSE(scheduler->isTargetPaused(unknown));
    scheduler->pauseTarget(unknown);  // ignored
    EXPECT_FALSE(scheduler->isTargetPaused(unknown));
    unknown->release();
}

TEST_F(SchedulerTest, PauseAllWithMinPriorityPausesTimersAndTheSelectedLists) {
    auto* neg = new Recorder(&log, "neg");
    auto* zero = new Recorder(&log, "zero");
    auto* pos = new Recorder(&log, "pos");
    auto* timed = new Recorder(nullptr, "timed");
    scheduler->scheduleUpdateForTarget(neg, -1, false);
    scheduler->scheduleUpdateForTarget(zero, 0, false);
    scheduler->scheduleUpdateForTarget(pos, 1, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), timed, 0.0f, false);

    // With minimum priority 1, only pos among the update entries is paused, but the timer target
    // is paused as well; the returned set holds exactly those two.
    CCSet* paused = scheduler->pauseAllTargetsWithMinPriority(1);
    EXPECT_EQ(paused->count(), 2u);
    EXPECT_TRUE(paused->containsObject(pos));
    EXPECT_TRUE(paused->containsObject(timed));
    scheduler->update(0.0f);
    scheduler->update(0.1f);
    // neg and zero keep updating on both ticks, while pos and timed stay silent.
    EXPECT_EQ(log, (std::vector<std::string>{"neg", "zero", "neg", "zero"}));
    EXPECT_TRUE(timed->fired.empty());

    scheduler->resumeTargets(paused);
    log.clear();
    scheduler->update(0.0f);
    // After resumeTargets, pos updates again after neg and zero.
    EXPECT_EQ(log, (std::vector<std::string>{"neg", "zero", "pos"}));

    CCSet* all = scheduler->pauseAllTargets();
    // pauseAllTargets pauses every target that holds any entry: the three updaters and the timer
    // target.
    EXPECT_EQ(all->count(), 4u);
    for (Recorder* t : {neg, zero, pos, timed}) t->release();
}

TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityZeroKeepsNegativeUpdates) {
    auto* neg = new Recorder(&log, "neg");
    auto* zero = new Recorder(&log, "zero");
    auto* pos = new Recorder(&log, "pos");
    auto* timed = new Recorder(nullptr, "timed");
    scheduler->scheduleUpdateForTarget(neg, kCCPrioritySystem, false);
    scheduler->scheduleUpdateForTarget(zero, 0, false);
    scheduler->scheduleUpdateForTarget(pos, 3, false);
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), timed, 0.0f, false);
    scheduler->scheduleScriptFunc(7, 0.0f, false);

    // Update entries at priority 0 and above go, the timer goes too, and the kCCPrioritySystem
    // update stays.
    scheduler->unscheduleAllWithMinPriority(0);
    scheduler->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"neg"}));
    EXPECT_EQ(neg->retainCount(), 2u);
    // Each removed target is back to the test's single reference.
    for (Recorder* t : {zero, pos, timed}) EXPECT_EQ(t->retainCount(), 1u);

    // unscheduleAll also removes the system-priority update that the previous call kept.
    scheduler->unscheduleAll();
    EXPECT_EQ(neg->retainCount(), 1u);
    for (Recorder* t : {neg, zero, pos, timed}) t->release();
}

TEST_F(SchedulerTest, NullAndUnknownTargetsAreIgnored) {
    auto* t = new Recorder(nullptr, "t");
    scheduler->unscheduleSelector(schedule_selector(Recorder::tick), nullptr);
    scheduler->unscheduleSelector(nullptr, t);
    scheduler->unscheduleSelector(schedule_selector(Recorder::tick), t);
    scheduler->unscheduleUpdateForTarget(nullptr);
    scheduler->unscheduleAllForTarget(nullptr);
    scheduler->unscheduleAllForTarget(t);
    scheduler->resumeTarget(t);
    scheduler->scheduleUpdateForTarget(nullptr, 0, false);
    scheduler->update(0.1f);
    // None of the null or unknown calls created or dropped a reference to t.
    EXPECT_EQ(t->retainCount(), 1u);
    t->release();
}

TEST_F(SchedulerTest, TimeScaleMultipliesTheFrameTime) {
    auto* t = new Recorder(nullptr, "t");
    // With a scale of 2.0, the 0.5 frame counts as 1.0, reaching the interval and firing with 1.0.
    scheduler->setTimeScale(2.0f);
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), t, 1.0f, false);
    scheduler->update(0.0f);
    scheduler->update(0.5f);
    EXPECT_EQ(t->fired, (std::vector<float>{1.0f}));
    t->release();
}

TEST_F(SchedulerTest, FinishedTimerUnschedulesItselfFromTheSchedulerThatRunsIt) {
    // The same target and selector in two schedulers: the one-shot in the second scheduler ends
    // there and leaves the first scheduler's forever timer alone.
    auto* t = new Recorder(nullptr, "t");
    auto* second = new CCScheduler();
    scheduler->scheduleSelector(schedule_selector(Recorder::tick), t, 0.0f, false);
    second->scheduleSelector(schedule_selector(Recorder::tick), t, 0.0f, 0, 0.0f, false);
    // One reference from the test and one from each scheduler's entry.
    EXPECT_EQ(t->retainCount(), 3u);

    second->update(0.0f);
    // In the second scheduler, 0.0 arms the one-shot and 0.1 fires and ends it.
    second->update(0.1f);
    EXPECT_EQ(t->fired.size(), 1u);
    EXPECT_EQ(t->retainCount(), 2u);  // the second scheduler let go

    scheduler->update(0.0f);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    // The first scheduler's forever timer still fires on both 0.1 frames, making three firings in
    // total.
    EXPECT_EQ(t->fired.size(), 3u);
    second->release();
    t->release();
}

TEST_F(SchedulerTest, ScriptEntriesAreMarkedThenDroppedOnTheNextTick) {
    unsigned int first = scheduler->scheduleScriptFunc(11, 0.0f, false);
    unsigned int second = scheduler->scheduleScriptFunc(12, 0.0f, true);
    // Script entry ids are handed out consecutively.
    EXPECT_EQ(second, first + 1);
    scheduler->unscheduleScriptEntry(first);
    scheduler->unscheduleScriptEntry(9999);  // unknown id: nothing
    // No script engine is installed: running the entries calls nothing and must not fail.
    scheduler->update(0.1f);
    scheduler->update(0.1f);
}

}  // namespace
