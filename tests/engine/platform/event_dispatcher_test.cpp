/*
 * Tests the shared input event dispatcher with stub delegates that each append one line to gLog
 * per handled event. Events given to queueEvent wait until dispatchQueuedEvents, while scrollWheel
 * and mouseMoved deliver at once. Each delegate is asked only for events its method mask declares,
 * in priority order, until one consumes the event. Because the dispatcher is a shared singleton
 * and the delegates live on the stack, the fixture removes them all and drains the queue after
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformTestUtil.h"
#include "platform/CCEventDispatcher.h"

using namespace tarra;

namespace {

std::vector<std::string> gLog;

// Declares its handlers through the mask given at construction and answers each event with
// m_consume, where true means the event goes no further down the list.
class Mouse : public CCMouseEventDelegate {
public:
    Mouse(std::string name, unsigned long long methods, bool consume)
        : m_name(std::move(name)), m_methods(methods), m_consume(consume) {}
    unsigned long long mouseDelegateMethods() const override { return m_methods; }
    bool ccScrollWheel(const ccInputEvent& e) override { return note("scroll", e); }
    bool ccMouseMoved(const ccInputEvent& e) override { return note("moved", e); }
    bool ccRightMouseDown(const ccInputEvent& e) override {
        if (onRightDown) onRightDown();
        return note("right", e);
    }
    // Runs before a right-button press is logged, so a test can change the dispatcher while it is
    // delivering.
    std::function<void()> onRightDown;

private:
    bool note(const char* what, const ccInputEvent& e) {
        gLog.push_back(m_name + " " + what + " " + std::to_string(int(e.x)));
        return m_consume;
    }
    std::string m_name;
    unsigned long long m_methods;
    bool m_consume;
};

class Keys : public CCKeyboardEventDelegate {
public:
    unsigned long long keyboardDelegateMethods() const override { return kCCImplementsKeyDown; }
    bool ccKeyDown(const ccInputEvent& e) override {
        gLog.push_back("key " + std::to_string(e.keyCode));
        return true;
    }
};

class Touches : public CCTouchEventDelegate {
public:
    unsigned long long touchDelegateMethods() const override { return kCCImplementsTouchesEnded; }
    bool ccTouchesEndedWithEvent(const ccInputEvent&) override {
        gLog.push_back("touches ended");
        return true;
    }
};

// Sets only the type and x; x is logged as an int so each log line shows which event arrived.
ccInputEvent event(ccInputEventType type, float x = 0) {
    ccInputEvent e;
    e.type = type;
    e.x = x;
    return e;
}

class CCEventDispatcherTest : public testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    void TearDown() override {
        d->removeAllMouseDelegates();
        d->removeAllKeyboardDelegates();
        d->removeAllTouchDelegates();
        // Restores dispatching for the next test and drains whatever is still queued; the
        // delegates are already gone, so nothing is delivered.
        d->setDispatchEvents(true);
        d->dispatchQueuedEvents();
    }
    CCEventDispatcher* d = CCEventDispatcher::sharedDispatcher();
};

using Log = std::vector<std::string>;

}  // namespace

// Lower priority values are asked first (-10, then -5, then 0). At equal priority the delegate
// added first is asked first, which is why second never sees the first scroll.
TEST_F(CCEventDispatcherTest, PriorityOrderConsumptionAndDeclaredMethods) {
    Mouse first("first", kCCImplementsScrollWheel, true);
    Mouse second("second", kCCImplementsScrollWheel, true);
    Mouse passes("passes", kCCImplementsScrollWheel | kCCImplementsMouseMoved, false);
    Mouse movedOnly("movedOnly", kCCImplementsMouseMoved, true);
    d->addMouseDelegate(&movedOnly, -10);
    d->addMouseDelegate(&first, 0);
    d->addMouseDelegate(&second, 0);
    d->addMouseDelegate(&passes, -5);
    d->queueEvent(event(kCCEventScrollWheel, 1));
    d->queueEvent(event(kCCEventMouseMoved, 2));
    d->queueEvent(event(kCCEventRightMouseDown, 3));  // nobody implements it
    EXPECT_TRUE(gLog.empty()) << "nothing is delivered before the frame ends";
    d->dispatchQueuedEvents();
    // Scroll: movedOnly is skipped unasked, passes answers no, first consumes it before second.
    // Moved: movedOnly (-10) consumes it before passes (-5).
    EXPECT_EQ(gLog, (Log{"passes scroll 1", "first scroll 1", "movedOnly moved 2"}));

    gLog.clear();
    d->removeMouseDelegate(&first);
    d->removeMouseDelegate(&first);  // absent now: nothing
    // Called directly rather than queued, so it is delivered at once without dispatchQueuedEvents.
    d->scrollWheel(event(kCCEventScrollWheel, 4));
    EXPECT_EQ(gLog, (Log{"passes scroll 4", "second scroll 4"}));
}

// The queue keeps the first 128 events in order; the other 72 are dropped and the overflow is
// reported in the log.
TEST_F(CCEventDispatcherTest, QueueHolds128EventsAndLogsTheRest) {
    Mouse m("m", kCCImplementsMouseMoved, true);
    d->addMouseDelegate(&m, 0);
    std::string log = tarra_test::captureLog([&] {
        for (int i = 0; i < 200; ++i) d->queueEvent(event(kCCEventMouseMoved, float(i)));
    });
    d->dispatchQueuedEvents();
    ASSERT_EQ(gLog.size(), 128u);
    EXPECT_EQ(gLog.front(), "m moved 0");
    EXPECT_EQ(gLog.back(), "m moved 127");
    EXPECT_NE(log.find("CCEventDispatcher: recompile. Increment QUEUE_EVENT_MAX value"), std::string::npos);
    gLog.clear();
    d->dispatchQueuedEvents();
    EXPECT_TRUE(gLog.empty()) << "the queue is empty after a dispatch";
}

TEST_F(CCEventDispatcherTest, SwitchedOffEventsAreStillTakenOffTheQueue) {
    Keys k;
    d->addKeyboardDelegate(&k, 0);
    // While switched off, dispatching still empties the queue, so the key press is lost rather
    // than delivered once dispatch is back on.
    d->setDispatchEvents(false);
    ccInputEvent e = event(kCCEventKeyDown);
    e.keyCode = 65;
    d->queueEvent(e);
    d->dispatchQueuedEvents();
    d->setDispatchEvents(true);
    d->dispatchQueuedEvents();
    EXPECT_TRUE(gLog.empty());
    d->queueEvent(e);
    d->queueEvent(event(kCCEventKeyUp));  // not implemented by k
    d->dispatchQueuedEvents();
    EXPECT_EQ(gLog, (Log{"key 65"}));
}

// A delegate removed during delivery before its turn is not asked: b, at priority 1, never logs.
// An event queued during dispatchQueuedEvents is delivered within the same call.
TEST_F(CCEventDispatcherTest, EventsQueuedAndDelegatesRemovedDuringDeliveryAreSafe) {
    Mouse a("a", kCCImplementsRightMouseDown | kCCImplementsMouseMoved, false);
    Mouse b("b", kCCImplementsRightMouseDown, false);
    Touches t;
    d->addMouseDelegate(&a, 0);
    d->addMouseDelegate(&b, 1);
    d->addTouchDelegate(&t, 0);
    // a queues a new event, removes itself and the next delegate while being asked.
    a.onRightDown = [&] {
        d->queueEvent(event(kCCEventTouchesEnded));
        d->removeMouseDelegate(&a);
        d->removeMouseDelegate(&b);
    };
    d->queueEvent(event(kCCEventRightMouseDown, 9));
    d->dispatchQueuedEvents();
    EXPECT_EQ(gLog, (Log{"a right 9", "touches ended"}));
    gLog.clear();
    d->mouseMoved(event(kCCEventMouseMoved));
    EXPECT_TRUE(gLog.empty());
}
