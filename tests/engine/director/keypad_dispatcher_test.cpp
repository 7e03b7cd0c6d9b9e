/*
 * Tests how the keypad dispatcher orders delivery and how it handles delegate changes made during
 * a dispatch, and checks that the accelerometer accepts a delegate without calling it. KeyRecorder
 * writes each key as "name:back" or "name:menu" into a log shared with the fixture. Its onKey hook
 * lets a test change registrations from inside a dispatch. The fixture owns one dispatcher and
 * every recorder it makes, and releases them all in TearDown before the pool fixture's own
 * teardown.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PoolScope.h"
#include "director/CCAccelerometer.h"
#include "director/CCAccelerometerDelegate.h"
#include "director/CCKeypadDelegate.h"
#include "director/CCKeypadDispatcher.h"

using namespace tarra;

namespace {

using Log = std::vector<std::string>;

// The recorder borrows its log pointer from the fixture, so the fixture's Log must outlive every
// recorder.
class KeyRecorder : public CCObject, public CCKeypadDelegate {
public:
    KeyRecorder(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void keyBackClicked() override {
        m_log->push_back(m_name + ":back");
        // The hook runs after the entry is logged, so any change it makes happens in the middle of
        // a dispatch.
        if (onKey) onKey();
    }
    void keyMenuClicked() override { m_log->push_back(m_name + ":menu"); }

    std::function<void()> onKey;

private:
    Log* m_log;
    std::string m_name;
};

class KeypadDispatcherTest : public tarra_test::PoolTest {
protected:
    // Each recorder still holds the single reference it got from new, so one release per recorder
    // balances it.
    void TearDown() override {
        dispatcher->release();
        for (KeyRecorder* r : owned) r->release();
        tarra_test::PoolTest::TearDown();
    }
    KeyRecorder* make(const char* name) {
        owned.push_back(new KeyRecorder(&log, name));
        return owned.back();
    }

    CCKeypadDispatcher* dispatcher = new CCKeypadDispatcher();
    std::vector<KeyRecorder*> owned;
    Log log;
};

TEST_F(KeypadDispatcherTest, MessagesReachDelegatesInRegistrationOrderByType) {
    KeyRecorder* a = make("a");
    dispatcher->addDelegate(a);
    dispatcher->addDelegate(make("b"));
    dispatcher->addDelegate(a);  // no duplicate check: a second handler
    // The expected log has exactly three entries per message, which shows the null delegate adds
    // no handler.
    dispatcher->addDelegate(nullptr);

    EXPECT_TRUE(dispatcher->dispatchKeypadMessage(kTypeBackClicked));
    EXPECT_TRUE(dispatcher->dispatchKeypadMessage(kTypeMenuClicked));
    // Type 3 still returns true, yet the log holds only back and menu entries, so that type
    // reaches no delegate.
    EXPECT_TRUE(dispatcher->dispatchKeypadMessage(3));
    EXPECT_EQ(log, (Log{"a:back", "b:back", "a:back", "a:menu", "b:menu", "a:menu"}));

    // One handler goes per removal.
    log.clear();
    // With handlers a, b, a registered, the expected b then a shows that the earliest a handler is
    // the one removed.
    dispatcher->removeDelegate(a);
    dispatcher->dispatchKeypadMessage(kTypeMenuClicked);
    EXPECT_EQ(log, (Log{"b:menu", "a:menu"}));
}

TEST_F(KeypadDispatcherTest, ChangesDuringADispatchApplyAfterItRemovalsFirst) {
    KeyRecorder* self = make("self");
    KeyRecorder* late = make("late");
    KeyRecorder* churn = make("churn");
    KeyRecorder* flicker = make("flicker");
    dispatcher->addDelegate(self);
    dispatcher->addDelegate(make("after"));
    dispatcher->addDelegate(churn);
    // done makes the hook act only on its first run.
    bool done = false;
    self->onKey = [&] {
        if (done) return;
        done = true;
        dispatcher->removeDelegate(self);
        dispatcher->addDelegate(late);
        // Removed then added in one dispatch: registered once.
        dispatcher->removeDelegate(churn);
        dispatcher->addDelegate(churn);
        // Added then removed in one dispatch: the removal finds no handler yet, so it stays.
        dispatcher->addDelegate(flicker);
        dispatcher->removeDelegate(flicker);
    };
    dispatcher->dispatchKeypadMessage(kTypeBackClicked);
    // None of the hook's changes affect the dispatch in progress: late and flicker are not called,
    // and churn still runs once.
    EXPECT_EQ(log, (Log{"self:back", "after:back", "churn:back"}));

    log.clear();
    dispatcher->dispatchKeypadMessage(kTypeBackClicked);
    // Removals apply first, leaving only "after", and then the additions follow in call order:
    // late, churn, flicker. That is why the re-added churn now comes after late.
    EXPECT_EQ(log, (Log{"after:back", "late:back", "churn:back", "flicker:back"}));

    // self keeps only the test's reference, so its handler was let go; churn's 2 are the test's
    // reference plus its one handler.
    drainPool();
    EXPECT_EQ(self->retainCount(), 1u);
    EXPECT_EQ(churn->retainCount(), 2u);
}

// Setting a delegate, then an interval, then null must never produce a didAccelerate call.
TEST(AccelerometerTest, RegistrationIsAcceptedAndNeverCalls) {
    struct Listener : CCAccelerometerDelegate {
        void didAccelerate(CCAcceleration*) override { ++calls; }
        int calls = 0;
    } listener;
    CCAccelerometer accelerometer;
    accelerometer.setDelegate(&listener);
    accelerometer.setAccelerometerInterval(0.1f);
    accelerometer.setDelegate(nullptr);
    EXPECT_EQ(listener.calls, 0);
}

}  // namespace
