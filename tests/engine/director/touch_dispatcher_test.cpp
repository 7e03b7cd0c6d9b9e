/*
 * Tests the touch dispatcher. Targeted delegates are offered single touches in priority order, may
 * claim them, and may swallow them. Standard delegates receive the set of touches left over.
 * Registration changes made during a dispatch are applied after it. Recorder implements both
 * delegate kinds, logging single-touch calls in lower case and set calls capitalised with the
 * set's size. claims decides what ccTouchBegan returns, and onCall runs inside began and ended.
 * The fixture builds one initialised dispatcher and a set holding one touch at id 0, position (10,
 * 20); press sends began, moved and ended for that set.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PoolScope.h"
#include "base/CCSet.h"
#include "director/CCTouch.h"
#include "director/CCTouchDelegateProtocol.h"
#include "director/CCTouchDispatcher.h"
#include "director/CCTouchHandler.h"

using namespace tarra;

namespace {

using Log = std::vector<std::string>;

// A delegate of either kind that logs every call as "name:call[:count]".
class Recorder : public CCObject, public CCTouchDelegate {
public:
    Recorder(Log* log, std::string name, bool claims) : m_log(log), m_name(std::move(name)), claims(claims) {}

    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        record("began");
        const bool claim = claims;  // decided before the hook may change it
        if (onCall) onCall();
        return claim;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { record("moved"); }
    void ccTouchEnded(CCTouch*, CCEvent*) override {
        record("ended");
        if (onCall) onCall();
    }
    void ccTouchCancelled(CCTouch*, CCEvent*) override { record("cancelled"); }
    void ccTouchesBegan(CCSet* touches, CCEvent*) override { record("Began", touches); }
    void ccTouchesMoved(CCSet* touches, CCEvent*) override { record("Moved", touches); }
    void ccTouchesEnded(CCSet* touches, CCEvent*) override {
        record("Ended", touches);
        if (onCall) onCall();
    }
    void ccTouchesCancelled(CCSet* touches, CCEvent*) override { record("Cancelled", touches); }

    std::function<void()> onCall;

private:
    void record(const char* what, CCSet* touches = nullptr) {
        std::string entry = m_name + ":" + what;
        // The size suffix, as in "std:Began:1", shows how many touches reached a standard handler.
        if (touches) entry += ":" + std::to_string(touches->count());
        m_log->push_back(entry);
    }

    Log* m_log;
    std::string m_name;

public:
    // Public so that tests and hooks can change a recorder's answer between touches.
    bool claims;
};

class TouchDispatcherTest : public tarra_test::PoolTest {
protected:
    void SetUp() override {
        tarra_test::PoolTest::SetUp();
        dispatcher = new CCTouchDispatcher();
        dispatcher->init();
        touch = new CCTouch();
        touch->setTouchInfo(0, 10, 20);
        touches = CCSet::create();
        // Retained here and released in TearDown, so the set lives for the whole test.
        touches->retain();
        touches->addObject(touch);
    }
    void TearDown() override {
        dispatcher->release();
        for (Recorder* r : owned) r->release();
        touches->release();
        touch->release();
        tarra_test::PoolTest::TearDown();
    }

    // A recorder claims touches unless told otherwise.
    Recorder* make(const char* name, bool claims = true) {
        owned.push_back(new Recorder(&log, name, claims));
        return owned.back();
    }

    // began, moved, ended for the touch set.
    void press() {
        dispatcher->touchesBegan(touches, nullptr);
        dispatcher->touchesMoved(touches, nullptr);
        dispatcher->touchesEnded(touches, nullptr);
    }

    CCTouchDispatcher* dispatcher = nullptr;
    CCTouch* touch = nullptr;
    CCSet* touches = nullptr;
    std::vector<Recorder*> owned;
    Log log;
};

TEST_F(TouchDispatcherTest, SwallowingClaimStopsTheTouchAtTheFirstClaimant) {
    dispatcher->addTargetedDelegate(make("zero"), 0, true);
    dispatcher->addTargetedDelegate(make("low"), -128, true);
    dispatcher->addStandardDelegate(make("std"), 0);
    press();
    // low (-128) is offered the touch before zero (0) and swallows it, so neither zero nor std is
    // called at all.
    EXPECT_EQ(log, (Log{"low:began", "low:moved", "low:ended"}));
}

TEST_F(TouchDispatcherTest, NonSwallowingClaimLetsLaterHandlersSeeTheTouch) {
    dispatcher->addTargetedDelegate(make("a"), -1, false);
    // This handler swallows claims, but because it refuses the touch, the touch passes on to b and
    // std.
    dispatcher->addTargetedDelegate(make("refuses", false), 0, true);
    dispatcher->addTargetedDelegate(make("b"), 1, false);
    dispatcher->addStandardDelegate(make("std"), 0);
    press();
    // The refusing handler gets no moved/ended reports for a touch it did not claim.
    EXPECT_EQ(log, (Log{"a:began", "refuses:began", "b:began", "std:Began:1", "a:moved", "b:moved",
                        "std:Moved:1", "a:ended", "b:ended", "std:Ended:1"}));
}

TEST_F(TouchDispatcherTest, StandardHandlersGetOnlyTheTouchesNobodySwallowed) {
    auto* second = new CCTouch();
    second->setTouchInfo(1, 5, 5);
    touches->addObject(second);

    // Claims only the first touch it is offered.
    Recorder* picky = make("picky");
    picky->onCall = [picky] { picky->claims = false; };
    dispatcher->addTargetedDelegate(picky, 0, true);
    dispatcher->addStandardDelegate(make("s1"), 0);
    dispatcher->addStandardDelegate(make("s2"), 5);
    dispatcher->touchesBegan(touches, nullptr);
    // Two began calls for picky: it swallows the first touch but refuses the second. The second is
    // the only touch left for s1 (priority 0) and then s2 (priority 5).
    EXPECT_EQ(log, (Log{"picky:began", "picky:began", "s1:Began:1", "s2:Began:1"}));
    EXPECT_EQ(touches->count(), 2u);  // the incoming set itself is never changed

    // Every touch swallowed: standard handlers are not called at all.
    log.clear();
    touches->removeObject(second);
    picky->claims = true;
    picky->onCall = nullptr;
    dispatcher->touchesBegan(touches, nullptr);
    EXPECT_EQ(log, (Log{"picky:began"}));
    second->release();
}

TEST_F(TouchDispatcherTest, NewestHandlerOfAPriorityIsServedFirstAndDuplicatesAreIgnored) {
    Recorder* first = make("first", false);
    dispatcher->addTargetedDelegate(first, 0, false);
    dispatcher->addTargetedDelegate(make("second", false), 0, false);
    dispatcher->addTargetedDelegate(first, -50, true);  // already registered: ignored
    dispatcher->touchesBegan(touches, nullptr);
    // Among equal priorities the newer handler runs first; first's -50 registration never took
    // effect.
    EXPECT_EQ(log, (Log{"second:began", "first:began"}));
    // The ignored duplicate left first's priority at 0.
    EXPECT_EQ(dispatcher->findHandler(first)->getPriority(), 0);
}

TEST_F(TouchDispatcherTest, SetPriorityResortsAndIgnoresUnknownDelegates) {
    Recorder* a = make("a", false);
    Recorder* b = make("b", false);
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addTargetedDelegate(b, 10, false);
    dispatcher->setPriority(20, a);
    dispatcher->setPriority(5, make("never registered"));
    dispatcher->touchesBegan(touches, nullptr);
    // a now has priority 20 and so comes after b at 10; the unknown delegate added nothing.
    EXPECT_EQ(log, (Log{"b:began", "a:began"}));
}

TEST_F(TouchDispatcherTest, DelegateAddedDuringADispatchJoinsAfterIt) {
    Recorder* late = make("late");
    Recorder* host = make("host", false);
    // The hook adds late at -10, swallowing, in the middle of a dispatch.
    host->onCall = [&] { dispatcher->addTargetedDelegate(late, -10, true); };
    dispatcher->addTargetedDelegate(host, 0, false);
    dispatcher->touchesBegan(touches, nullptr);
    EXPECT_EQ(log, (Log{"host:began"}));

    log.clear();
    host->onCall = nullptr;
    dispatcher->touchesBegan(touches, nullptr);
    // late now comes before host and swallows the touch, so host is not called.
    EXPECT_EQ(log, (Log{"late:began"}));
}

TEST_F(TouchDispatcherTest, DelegateRemovingItselfKeepsItsCallsUntilTheDispatchEnds) {
    Recorder* self = make("self");
    self->onCall = [&] { dispatcher->removeDelegate(self); };
    dispatcher->addTargetedDelegate(self, 0, false);
    dispatcher->addStandardDelegate(self, 0);
    dispatcher->addStandardDelegate(make("other"), 1);
    EXPECT_EQ(self->retainCount(), 3u);  // one per handler

    dispatcher->touchesBegan(touches, nullptr);
    // self removed itself inside its targeted began, yet its standard handler still receives the
    // set in the same dispatch.
    EXPECT_EQ(log, (Log{"self:began", "self:Began:1", "other:Began:1"}));
    drainPool();
    // Both of self's handlers are gone after the dispatch, and the pool drain leaves only the
    // test's reference.
    EXPECT_EQ(self->retainCount(), 1u);
    EXPECT_EQ(dispatcher->findHandler(self), nullptr);
}

TEST_F(TouchDispatcherTest, LockedAddAndRemoveCancelEachOther) {
    Recorder* fresh = make("fresh");
    Recorder* old = make("old", false);
    dispatcher->addTargetedDelegate(old, 7, false);

    Recorder* host = make("host", false);
    host->onCall = [&] {
        // Added then removed in one dispatch: neither takes effect.
        dispatcher->addTargetedDelegate(fresh, 0, true);
        dispatcher->removeDelegate(fresh);
        // Removed then added: the removal is cancelled and the old registration stays as it was.
        dispatcher->removeDelegate(old);
        dispatcher->addTargetedDelegate(old, -99, true);
    };
    dispatcher->addTargetedDelegate(host, 0, false);
    dispatcher->touchesBegan(touches, nullptr);

    EXPECT_EQ(dispatcher->findHandler(fresh), nullptr);
    CCTouchHandler* oldHandler = dispatcher->findHandler(old);
    ASSERT_NE(oldHandler, nullptr);
    // The old registration keeps priority 7 rather than the -99 from the cancelled re-add.
    EXPECT_EQ(oldHandler->getPriority(), 7);
    EXPECT_FALSE(static_cast<CCTargetedTouchHandler*>(oldHandler)->isSwallowsTouches());
}

TEST_F(TouchDispatcherTest, RemoveAllWhileLockedAlsoDropsHandlersAddedInTheSameDispatch) {
    Recorder* late = make("late");
    Recorder* host = make("host", false);
    host->onCall = [&] {
        dispatcher->addStandardDelegate(late, 0);
        // removeAllDelegates during the dispatch also covers late, which was added only moments
        // before.
        dispatcher->removeAllDelegates();
    };
    dispatcher->addTargetedDelegate(host, 0, false);
    dispatcher->touchesBegan(touches, nullptr);
    EXPECT_EQ(dispatcher->findHandler(host), nullptr);
    EXPECT_EQ(dispatcher->findHandler(late), nullptr);
    drainPool();
    // Both recorders are back to the single reference the fixture holds.
    EXPECT_EQ(host->retainCount(), 1u);
    EXPECT_EQ(late->retainCount(), 1u);
}

TEST_F(TouchDispatcherTest, DispatchOffDropsTouchesAndLeavesClaimsInPlace) {
    Recorder* r = make("r");
    dispatcher->addTargetedDelegate(r, 0, true);
    dispatcher->touchesBegan(touches, nullptr);
    auto* handler = static_cast<CCTargetedTouchHandler*>(dispatcher->findHandler(r));
    // r claimed the touch on began, so the handler records it as claimed.
    EXPECT_TRUE(handler->getClaimedTouches()->containsObject(touch));

    dispatcher->setDispatchEvents(false);
    // With dispatch off, ended reaches no one and the claim is not cleared.
    dispatcher->touchesEnded(touches, nullptr);
    EXPECT_EQ(log, (Log{"r:began"}));
    EXPECT_TRUE(handler->getClaimedTouches()->containsObject(touch));

    dispatcher->setDispatchEvents(true);
    // cancelled goes to the claimant once dispatch is back on and clears its claim.
    dispatcher->touchesCancelled(touches, nullptr);
    EXPECT_EQ(log, (Log{"r:began", "r:cancelled"}));
    EXPECT_FALSE(handler->getClaimedTouches()->containsObject(touch));
}

TEST_F(TouchDispatcherTest, DefaultDelegateRefusesEveryTouch) {
    // Silent overrides no touch method, so it relies on the delegate's default began answer.
    class Silent : public CCObject, public CCTargetedTouchDelegate {};
    auto* silent = new Silent();
    dispatcher->addTargetedDelegate(silent, 0, true);
    dispatcher->addStandardDelegate(make("std"), 0);
    press();
    // Silent swallows nothing, so std sees the whole set for every phase.
    EXPECT_EQ(log, (Log{"std:Began:1", "std:Moved:1", "std:Ended:1"}));
    dispatcher->removeDelegate(silent);
    drainPool();
    // After removal and a pool drain, only the test's own reference is left.
    EXPECT_EQ(silent->retainCount(), 1u);
    silent->release();
}

TEST(TouchTest, PointsTrailAndTheStartStaysFixed) {
    CCTouch touch;
    touch.setTouchInfo(3, 10, 20);
    EXPECT_TRUE(touch.getStartLocationInView().equals(CCPoint(10, 20)));
    EXPECT_TRUE(touch.getLocationInView().equals(CCPoint(10, 20)));
    // Right after the first setTouchInfo, the previous location is still zero.
    EXPECT_TRUE(touch.getPreviousLocationInView().equals(CCPointZero));

    touch.setTouchInfo(3, 15, 20);
    // Each later setTouchInfo moves the current location into previous, while the start stays at
    // the first point.
    EXPECT_TRUE(touch.getPreviousLocationInView().equals(CCPoint(10, 20)));
    EXPECT_TRUE(touch.getLocationInView().equals(CCPoint(15, 20)));
    EXPECT_TRUE(touch.getStartLocationInView().equals(CCPoint(10, 20)));
}

}  // namespace
