// Sequences, spawns, repeats, endless repeats and reversed time, stepped by hand through an action
// manager or driven with progress values directly.
#include <gtest/gtest.h>

#include <cfloat>
#include <typeinfo>

#include "ManagedNodeTest.h"
#include "RecordingActions.h"
#include "actions/CCActionManager.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCMoveBy.h"
#include "actions/CCMoveTo.h"
#include "actions/CCRepeat.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCReverseTime.h"
#include "actions/CCRotateTo.h"
#include "actions/CCSequence.h"
#include "actions/CCSpawn.h"
#include "actions/ExtraAction.h"
#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "scene/CCNode.h"

using namespace tarra;
using tarra_test::Log;
using tarra_test::RecordingInstant;
using tarra_test::RecordingInterval;

namespace {

// Reads the halves of a sequence.
struct SequencePeek : CCSequence {
    // s->m_pActions would not compile because s is a CCSequence, not a SequencePeek; the member
    // pointer taken through the derived class can be applied to any CCSequence, and i picks half 0
    // or 1.
    static CCFiniteTimeAction* half(CCSequence* s, int i) { return (s->*(&SequencePeek::m_pActions))[i]; }
};

// Fixture with the default node type; interval and instant build recording actions that append
// "name:event" entries to log.
class CompositionTest : public tarra_test::ManagedNodeTest<> {
protected:
    RecordingInterval* interval(const char* name, float duration) {
        return RecordingInterval::create(&log, name, duration);
    }
    RecordingInstant* instant(const char* name) { return RecordingInstant::create(&log, name); }

    // Shared by every recording action of a test, so the order of entries shows the order of
    // start, update and stop calls across nested actions.
    Log log;
};

// The first frame counts as zero time, giving "move:update 0"; the third brings the sequence to 1
// s, and that same frame finishes the move and runs the call through start, update 1 and stop.
TEST_F(CompositionTest, CallBackAfterAMoveRunsOnceRightAfterTheMoveEnds) {
    run(CCSequence::create(interval("move", 1.0f), instant("call"), nullptr));
    frames({0.1f, 0.5f, 0.5f});
    EXPECT_EQ(log, (Log{"move:start", "move:update 0", "move:update 0.5", "move:update 1", "move:stop",
                        "call:start", "call:update 1", "call:stop"}));
    EXPECT_EQ(manager->countActionsOfTarget(node), 0u);
}

// The show instant and the start of wait both happen in the first frame, whose 0.3 s counts as
// zero, so wait first sees 0.
TEST_F(CompositionTest, InstantFirstHalfRunsAtTheFirstStep) {
    run(CCSequence::create(instant("show"), interval("wait", 1.0f), nullptr));
    frames({0.3f});
    EXPECT_EQ(log, (Log{"show:start", "show:update 1", "show:stop", "wait:start", "wait:update 0"}));
    log.clear();
    frames({0.5f, 0.5f});
    EXPECT_EQ(log, (Log{"wait:update 0.5", "wait:update 1", "wait:stop"}));
}

// Each half covers half of the sequence's progress, so t = 0.75 maps to b at (0.75 − 0.5) / 0.5 =
// 0.5, and a is still run to 1 and stopped first even though it never had an update.
TEST_F(CompositionTest, AFrameThatJumpsPastTheFirstHalfStillCompletesIt) {
    CCSequence* sequence = CCSequence::create(interval("a", 1.0f), interval("b", 1.0f), nullptr);
    sequence->start(node);
    sequence->update(0.75f);  // before anything ran
    EXPECT_EQ(log, (Log{"a:start", "a:update 1", "a:stop", "b:start", "b:update 0.5"}));

    log.clear();
    sequence->start(node);
    sequence->update(0.25f);
    // From a at 0.5, the jump to 0.9 finishes a and starts b at (0.9 − 0.5) / 0.5 = 0.8.
    sequence->update(0.9f);
    EXPECT_EQ(log, (Log{"a:start", "a:update 0.5", "a:update 1", "a:stop", "b:start", "b:update 0.8"}));

    // Going back (as a reversed or eased sequence does) rewinds the second half first.
    log.clear();
    // Moving back below 0.5 sets b to 0 and stops it before a restarts at 0.25 / 0.5 = 0.5.
    sequence->update(0.25f);
    EXPECT_EQ(log, (Log{"b:update 0", "b:stop", "a:start", "a:update 0.5"}));
    log.clear();
    // Only the half that is currently running gets stopped, here a.
    sequence->stop();
    EXPECT_EQ(log, (Log{"a:stop"}));
}

// Three actions become ((a, b), c): half 0 is a sequence lasting 1 s, and the total is 2 s.
TEST_F(CompositionTest, ThreeActionsAreNestedPairsRunInOrder) {
    CCArray* actions = CCArray::create();
    actions->addObject(interval("a", 1.0f));
    actions->addObject(instant("b"));
    actions->addObject(interval("c", 1.0f));
    CCSequence* sequence = CCSequence::create(actions);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 2.0f);
    EXPECT_NE(dynamic_cast<CCSequence*>(SequencePeek::half(sequence, 0)), nullptr);

    run(sequence);
    // The 1 s frame brings t to 0.5, the end of the inner (a, b) pair, so a finishes and the
    // instant b runs in the same frame before c starts at 0.
    frames({0.0f, 1.0f, 0.5f, 0.5f});
    EXPECT_EQ(log, (Log{"a:start", "a:update 0", "a:update 1", "a:stop", "b:start", "b:update 1", "b:stop",
                        "c:start", "c:update 0", "c:update 0.5", "c:update 1", "c:stop"}));
}

// A lone action is paired with an ExtraAction and the sequence keeps the lone action's duration; a
// null first action or an empty array gives null for both sequence and spawn.
TEST_F(CompositionTest, OneActionIsPairedWithAnExtraActionAndNoneGivesNull) {
    RecordingInterval* only = interval("only", 1.5f);
    for (CCSequence* sequence :
         {CCSequence::create(only, nullptr), CCSequence::create(CCArray::createWithObject(only))}) {
        ASSERT_NE(sequence, nullptr);
        EXPECT_FLOAT_EQ(sequence->getDuration(), 1.5f);
        EXPECT_EQ(SequencePeek::half(sequence, 0), only);
        EXPECT_NE(dynamic_cast<ExtraAction*>(SequencePeek::half(sequence, 1)), nullptr);
    }
    EXPECT_EQ(CCSequence::create(static_cast<CCFiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(CCSequence::create(CCArray::create()), nullptr);
    EXPECT_EQ(CCSpawn::create(static_cast<CCFiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(CCSpawn::create(CCArray::create()), nullptr);

    CCSpawn* spawn = CCSpawn::create(only, nullptr);
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.5f);
}

// The spawn lasts as long as its longest action (2 s); the 1 s action takes the first half of the
// spawn, so 0.25 maps to short at 0.5.
TEST_F(CompositionTest, SpawnPadsTheShorterActionWithADelay) {
    CCSpawn* spawn = CCSpawn::create(interval("long", 2.0f), interval("short", 1.0f), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2.0f);
    spawn->start(node);
    spawn->update(0.25f);
    spawn->update(0.75f);
    // By 0.75 the short action has already completed and stopped inside its sequence, so the
    // spawn's stop adds only long:stop to the log.
    spawn->stop();
    // The short action runs inside a sequence with a delay, started when its half is reached.
    EXPECT_EQ(log, (Log{"long:start", "long:update 0.25", "short:start", "short:update 0.5",
                        "long:update 0.75", "short:update 1", "short:stop", "long:stop"}));
}

// Two instants give a duration of FLT_EPSILON rather than zero; the first frame counts as zero and
// updates both to 0, the second passes the epsilon so both reach 1 and stop, and the third finds
// nothing left to run.
TEST_F(CompositionTest, SpawnOfTwoInstantsUpdatesBothAtBothOfItsSteps) {
    CCSpawn* spawn = CCSpawn::create(instant("a"), instant("b"), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), FLT_EPSILON);
    run(spawn);
    frames({0.1f, 0.1f, 0.1f});
    EXPECT_EQ(log, (Log{"a:start", "b:start", "a:update 0", "b:update 0", "a:update 1", "b:update 1",
                        "a:stop", "b:stop"}));
}

TEST_F(CompositionTest, RepeatCompletesEveryCycleAFrameCrosses) {
    CCRepeat* repeat = CCRepeat::create(interval("move", 1.0f), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 3.0f);
    repeat->start(node);
    repeat->update(0.2f);
    repeat->update(0.9f);
    EXPECT_EQ(log, (Log{"move:start", "move:update 0.6", "move:update 1", "move:stop", "move:start",
                        "move:update 1", "move:stop", "move:start", "move:update 0.7"}));
    EXPECT_FALSE(repeat->isDone());
    log.clear();
    // Reaching 1.0 completes the third cycle, and only then is the repeat done.
    repeat->update(1.0f);
    EXPECT_EQ(log, (Log{"move:update 1", "move:stop"}));
    EXPECT_TRUE(repeat->isDone());
}

TEST_F(CompositionTest, RepeatThroughTheManagerEndsWithTheLastCycle) {
    run(CCRepeat::create(interval("a", 1.0f), 2));
    // The 1 s frame moves the elapsed time from 0.5 to 1.5, crossing the cycle boundary; the last
    // frame ends the second cycle, and a second "a:stop" follows in that same frame as the repeat
    // finishes.
    frames({0.0f, 0.5f, 1.0f, 0.5f});
    EXPECT_EQ(log, (Log{"a:start", "a:update 0", "a:update 0.5", "a:update 1", "a:stop", "a:start",
                        "a:update 0.5", "a:update 1", "a:stop", "a:stop"}));
    EXPECT_EQ(manager->countActionsOfTarget(node), 0u);
}

// A CCObject subclass so that CCCallFunc can take it as the target of
// callfunc_selector(Counter::hit).
class Counter : public CCObject {
public:
    void hit() { ++hits; }
    int hits = 0;
};

TEST_F(CompositionTest, RepeatOfAnInstantActionPerformsItExactlyTheGivenTimes) {
    // Zero, one and three: the call must fire exactly that many times within three frames, and
    // with zero the repeat must still finish and leave the manager.
    for (unsigned int times : {0u, 1u, 3u}) {
        auto* counter = new Counter();
        auto* call = CCCallFunc::create(counter, callfunc_selector(Counter::hit));
        run(CCRepeat::create(call, times));
        frames({0.1f, 0.1f, 0.1f});
        EXPECT_EQ(counter->hits, static_cast<int>(times)) << times << " times";
        EXPECT_EQ(manager->countActionsOfTarget(node), 0u);

        // Copies and reverses keep the count.
        counter->hits = 0;
        // The copy and the reverse of the copy each perform the call times times, so the count
        // reaches 2 × times.
        auto* copy = static_cast<CCRepeat*>(CCRepeat::create(call, times)->copy());
        run(copy);
        copy->release();
        run(copy->reverse());
        frames({0.1f, 0.1f});
        EXPECT_EQ(counter->hits, 2 * static_cast<int>(times)) << times << " times";
        // Drains this pass's autoreleased actions before the counter, made with new, is released
        // to balance that new.
        drainPool();
        counter->release();
    }
}

// An endless repeat reports a duration of 0; the time its inner cycle runs past 1 s goes into the
// next cycle.
TEST_F(CompositionTest, EndlessRepeatCarriesTheOvershootIntoTheNextCycle) {
    RecordingInterval* cycle = interval("cycle", 1.0f);
    CCRepeatForever* forever = CCRepeatForever::create(cycle);
    EXPECT_EQ(forever->getDuration(), 0.0f);
    run(forever);
    // The first frame counts as zero, so the cycle's elapsed time is still 0.
    frames({0.4f});
    EXPECT_FLOAT_EQ(cycle->getElapsed(), 0.0f);
    // Elapsed time goes 0.4, 0.8, 1.2: the last frame ends the cycle at 1 and restarts it carrying
    // 1.2 − 1 = 0.2, logged as update 0 then update 0.2.
    frames({0.4f, 0.4f, 0.4f});
    EXPECT_NEAR(cycle->getElapsed(), 0.2f, 1e-5f);
    EXPECT_EQ(log, (Log{"cycle:start", "cycle:update 0", "cycle:update 0.4", "cycle:update 0.8",
                        "cycle:update 1", "cycle:start", "cycle:update 0", "cycle:update 0.2"}));
    EXPECT_FALSE(forever->isDone());

    log.clear();
    manager->removeAction(forever);
    // Removing and stopping the endless repeat leaves the inner cycle unstopped and still aimed at
    // node.
    forever->stop();
    EXPECT_TRUE(log.empty());  // the inner action is not stopped
    EXPECT_EQ(cycle->getTarget(), node);
}

TEST_F(CompositionTest, ReverseTimePlaysTheWrappedActionBackwards) {
    node->setPosition(CCPoint(10, 10));
    // Progress is mirrored: update(t) drives the move at 1 − t, so 0.25 gives 10 + 100 × 0.75 =
    // 85.
    CCReverseTime* back = CCReverseTime::create(CCMoveTo::create(1.0f, CCPoint(110, 10)));
    back->start(node);
    back->update(0.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110.0f);
    back->update(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 85.0f);
    back->update(1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    back->stop();

    // Reversing a reverse-time gives back a CCMoveTo of the same duration.
    CCActionInterval* forward = back->reverse();
    ASSERT_NE(dynamic_cast<CCMoveTo*>(forward), nullptr);
    EXPECT_FLOAT_EQ(forward->getDuration(), 1.0f);
}

TEST_F(CompositionTest, ReverseTimeCanBeGivenTheActionItAlreadyHolds) {
    // new gives a count of 1, create takes a second reference, and the release leaves 1.
    auto* held = new RecordingInterval();
    held->initWithDuration(2.0f);
    CCReverseTime* back = CCReverseTime::create(held);
    held->release();  // only the reverse holds it now
    // Re-initialising with the action already held must keep that single reference: a count of 0
    // would free held, and 2 would leave an extra reference behind.
    EXPECT_TRUE(back->initWithAction(held));
    EXPECT_EQ(held->retainCount(), 1u);
    EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
}

TEST_F(CompositionTest, CopiesHoldCopiesOfTheirInnerActions) {
    CCMoveBy* a = CCMoveBy::create(1.0f, CCPoint(10, 0));
    CCMoveBy* b = CCMoveBy::create(2.0f, CCPoint(0, 10));
    // a and b are shared by all six containers, so no container's copy may start them.
    CCFiniteTimeAction* containers[] = {
        CCSequence::create(a, b, nullptr), CCSpawn::create(a, b, nullptr), CCRepeat::create(a, 4),
        CCRepeatForever::create(a),        CCReverseTime::create(a),       CCDelayTime::create(1.5f)};
    for (CCFiniteTimeAction* original : containers) {
        original->setTag(9);
        auto* copy = static_cast<CCFiniteTimeAction*>(original->copy());
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_EQ(copy->getTag(), 9);
        EXPECT_FLOAT_EQ(copy->getDuration(), original->getDuration());
        EXPECT_EQ(copy->retainCount(), 1u);

        // The copy runs on its own: the original's inner actions never see its target.
        copy->start(node);
        EXPECT_EQ(a->getTarget(), nullptr);
        EXPECT_EQ(b->getTarget(), nullptr);
        copy->stop();
        copy->release();
    }
}

TEST_F(CompositionTest, SequenceAndItsReverseBringTheNodeBack) {
    // there moves right 100 then up 50; its reverse moves down 50 then left 100, so the whole
    // sequence lasts 4 s.
    node->setPosition(CCPoint(0, 0));
    CCSequence* there = CCSequence::create(CCMoveBy::create(1.0f, CCPoint(100, 0)),
                                           CCMoveBy::create(1.0f, CCPoint(0, 50)), nullptr);
    CCFiniteTimeAction* back = there->reverse();
    run(CCSequence::create(there, back, nullptr));
    frames({0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(node->getPosition().equals(CCPoint(100, 50)));
    // Half of the reversed first move (down 50 over 1 s) leaves y at 50 − 25 = 25.
    frames({0.5f});
    EXPECT_TRUE(node->getPosition().equals(CCPoint(100, 25)));
    frames({0.5f, 1.0f});
    EXPECT_TRUE(node->getPosition().equals(CCPoint(0, 0)));
    EXPECT_EQ(manager->countActionsOfTarget(node), 0u);
}

// One member without a reverse, here CCRotateTo, makes sequence, spawn, repeat and endless repeat
// return null; a delay still reverses into a delay.
TEST_F(CompositionTest, ContainersOfAnActionWithoutReverseHaveNone) {
    CCRotateTo* noReverse = CCRotateTo::create(1.0f, 90.0f);
    CCMoveBy* move = CCMoveBy::create(1.0f, CCPoint(1, 1));
    EXPECT_EQ(CCSequence::create(move, noReverse, nullptr)->reverse(), nullptr);
    EXPECT_EQ(CCSpawn::create(noReverse, move, nullptr)->reverse(), nullptr);
    EXPECT_EQ(CCRepeat::create(noReverse, 2)->reverse(), nullptr);
    EXPECT_EQ(CCRepeatForever::create(noReverse)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<CCDelayTime*>(CCDelayTime::create(2.0f)->reverse()), nullptr);
}

}  // namespace
