/*
 * Drives a private CCActionManager by hand with ProbeAction instances. Each probe writes its
 * start, step, stop and destruction into a shared log, so a test can compare the log and the
 * retain counts after each manual update. Together the tests cover the order in which actions
 * step, what happens when an action removes itself or others during a step, pausing, tags,
 * teardown of the manager, and how the shared director's scheduler drives actions before node
 * updates. Most tests clear the log after adding actions, which drops the start entries written at
 * add time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../director/PoolScope.h"
#include "ProbeAction.h"
#include "actions/CCActionManager.h"
#include "base/CCSet.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "scene/CCNode.h"

using namespace tarra;
using tarra_test::Log;
using tarra_test::ProbeAction;

namespace {

// The nodes are made with new and hold one reference each, so a retain count of 1 later in a test
// means no manager entry still holds them.
class ActionManagerTest : public tarra_test::PoolTest {
protected:
    void SetUp() override {
        // Nodes reach the director when they are made; let it push its pool before ours.
        CCDirector::sharedDirector();
        tarra_test::PoolTest::SetUp();
        manager = new CCActionManager();
        a = new CCNode();
        b = new CCNode();
    }
    void TearDown() override {
        // A test that releases the manager itself sets it to nullptr, which skips the release
        // here.
        if (manager) manager->release();
        a->release();
        b->release();
        tarra_test::PoolTest::TearDown();
    }

    // Probes are autoreleased, so the pool keeps one reference until drainPool. The default of -1
    // steps makes a probe that is never done.
    ProbeAction* probe(const char* name, int stepsUntilDone = -1) {
        return ProbeAction::create(&log, name, stepsUntilDone);
    }

    CCActionManager* manager = nullptr;
    CCNode* a = nullptr;
    CCNode* b = nullptr;
    Log log;
};

TEST_F(ActionManagerTest, ActionsStepInRunOrderAndTargetsInOrderOfTheirFirstAction) {
    // b gets its entry first, so both b actions step before a1 even though a1 was added between
    // them.
    manager->addAction(probe("b1"), b, false);
    manager->addAction(probe("a1"), a, false);
    manager->addAction(probe("b2"), b, false);
    log.clear();
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"b1:step", "b2:step", "a1:step"}));
    EXPECT_EQ(manager->countActionsOfTarget(b), 2u);
    EXPECT_EQ(b->retainCount(), 2u);  // the entry holds the target
}

TEST_F(ActionManagerTest, FinishedActionIsStoppedThenReleasedAndItsEntryGoes) {
    // With one step left, the probe is done after its first step, so the manager stops it in the
    // same update. drainPool then drops the pool's reference, which is why the destructor follows
    // the stop.
    manager->addAction(probe("once", 1), a, false);
    manager->update(0.1f);
    drainPool();
    EXPECT_EQ(log, (Log{"once:start", "once:step", "once:stop", "once:dtor"}));
    EXPECT_EQ(manager->countActionsOfTarget(a), 0u);
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(ActionManagerTest, BareActionIsSteppedOnceAndRemoved) {
    // A bare CCAction reports done at once, so a single update stops it, which clears its target,
    // and removes it, while its original target remains.
    CCAction* bare = CCAction::create();
    manager->addAction(bare, a, false);
    EXPECT_EQ(bare->getTarget(), a);
    manager->update(0.1f);
    EXPECT_EQ(manager->countActionsOfTarget(a), 0u);
    EXPECT_EQ(bare->getTarget(), nullptr);
    EXPECT_EQ(bare->getOriginalTarget(), a);
}

// The log has no self:stop, which shows that removal during a step releases the action without
// stopping it.
TEST_F(ActionManagerTest, ActionRemovingItselfIsReleasedAfterItsStepAndNeverStopped) {
    ProbeAction* self = probe("self");
    self->onStep = [&] {
        manager->removeAction(self);
        EXPECT_EQ(self->retainCount(), 2u);  // the pool's and the salvage reference
    };
    manager->addAction(self, a, false);
    manager->addAction(probe("next"), a, false);
    log.clear();
    manager->update(0.1f);
    // The action that slid into the freed slot still steps in this frame.
    EXPECT_EQ(log, (Log{"self:step", "next:step"}));
    drainPool();
    EXPECT_EQ(log.back(), "self:dtor");
    EXPECT_EQ(manager->countActionsOfTarget(a), 1u);
}

TEST_F(ActionManagerTest, RemovingALaterActionSkipsItThisFrame) {
    ProbeAction* first = probe("first");
    ProbeAction* later = probe("later");
    // The later action is removed before its turn comes, so only first and last step.
    first->onStep = [&] { manager->removeAction(later); };
    manager->addAction(first, a, false);
    manager->addAction(later, a, false);
    manager->addAction(probe("last"), a, false);
    log.clear();
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"first:step", "last:step"}));
}

// The entry for a is kept while its own actions are being stepped and goes only after the pass,
// which drops a's retain count from 2 to 1. b's action still steps in the same update.
TEST_F(ActionManagerTest, StepRemovingEveryActionOfItsNodeKeepsTheEntryUntilTheNodeIsDone) {
    ProbeAction* wiper = probe("wiper");
    wiper->onStep = [&] {
        manager->removeActionsOfTarget(a);
        EXPECT_EQ(a->retainCount(), 2u);  // the entry survives its own stepping
    };
    manager->addAction(wiper, a, false);
    manager->addAction(probe("victim"), a, false);
    manager->addAction(probe("other"), b, false);
    log.clear();
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"wiper:step", "other:step"}));
    EXPECT_EQ(manager->countActionsOfTarget(a), 0u);
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(ActionManagerTest, ActionAddedWhileTheEntryIsEmptiedKeepsTheEntry) {
    ProbeAction* wiper = probe("wiper");
    bool done = false;
    wiper->onStep = [&] {
        // The guard runs the hook's body only once, so the wiper clears a and adds fresh just one
        // time.
        if (done) return;
        done = true;
        manager->removeActionsOfTarget(a);
        manager->addAction(probe("fresh"), a, false);
    };
    manager->addAction(wiper, a, false);
    log.clear();
    manager->update(0.1f);
    // The new action took slot 0, which this pass has already visited: it steps next frame.
    EXPECT_EQ(log, (Log{"wiper:step", "fresh:start"}));
    EXPECT_EQ(manager->countActionsOfTarget(a), 1u);
    // The entry survives the emptying because fresh was added during the same pass, so it still
    // holds a.
    EXPECT_EQ(a->retainCount(), 2u);
}

TEST_F(ActionManagerTest, FinishedActionWhoseStopRemovesItIsReleasedOnce) {
    // A container's stop can take its own action out of the manager; the salvaged reference is
    // then dropped instead of removing it a second time.
    class StopsItself : public ProbeAction {
    public:
        StopsItself(Log* log, CCActionManager* manager)
            : ProbeAction(log, "selfstop", 1), m_manager(manager) {}
        void stop() override {
            m_manager->removeAction(this);
            ProbeAction::stop();
        }

    private:
        CCActionManager* m_manager;
    };
    auto* action = new StopsItself(&log, manager);
    manager->addAction(action, a, false);
    // After this release the manager holds the only reference, so the destructor must run inside
    // update without a pool drain, and it must run exactly once.
    action->release();
    manager->update(0.1f);  // ASan and LSan catch a double release or a leak
    EXPECT_EQ(log, (Log{"selfstop:start", "selfstop:step", "selfstop:stop", "selfstop:dtor"}));
    EXPECT_EQ(manager->countActionsOfTarget(a), 0u);
}

TEST_F(ActionManagerTest, PausedEntriesKeepTheirActionsWithoutStepping) {
    // a's entry is created paused. The later false does not change it.
    manager->addAction(probe("p"), a, true);
    manager->addAction(probe("q"), a, false);  // an existing entry keeps its paused state
    log.clear();
    manager->update(0.1f);
    EXPECT_TRUE(log.empty());
    manager->resumeTarget(a);
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"p:step", "q:step"}));

    manager->addAction(probe("r"), b, false);
    manager->pauseTarget(b);
    // pauseAllTargets returns only the targets it paused itself. b was already paused, so the set
    // holds just a, and resuming that set leaves b paused.
    CCSet* paused = manager->pauseAllTargets();
    EXPECT_EQ(paused->count(), 1u);
    EXPECT_TRUE(paused->containsObject(a));
    manager->resumeTargetSet(paused);
    log.clear();
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"p:step", "q:step"}));  // b was paused before and stays paused
}

TEST_F(ActionManagerTest, TagsFindAndRemoveTheFirstMatch) {
    ProbeAction* first = probe("first");
    ProbeAction* second = probe("second");
    first->setTag(7);
    second->setTag(7);
    manager->addAction(first, a, false);
    manager->addAction(second, a, false);
    EXPECT_EQ(manager->getActionByTag(7, a), first);
    EXPECT_EQ(manager->getActionByTag(8, a), nullptr);
    EXPECT_EQ(manager->getActionByTag(7, b), nullptr);

    // Both actions carry tag 7, so lookups and removal by tag act only on the first one in run
    // order. Removing the tag again leaves the second.
    manager->removeActionByTag(7, a);
    EXPECT_EQ(manager->countActionsOfTarget(a), 1u);
    EXPECT_EQ(manager->getActionByTag(7, a), second);
    manager->removeActionByTag(7, b);  // unknown target: nothing
    EXPECT_EQ(manager->countActionsOfTarget(a), 1u);
}

TEST_F(ActionManagerTest, RemovalsDoNotStopAndUnknownsAreIgnored) {
    ProbeAction* kept = probe("kept");
    manager->addAction(kept, a, false);
    // A null action, an action never added, a null target and a target with no entry are all
    // ignored, and pausing or resuming b creates no entry for it.
    manager->removeAction(nullptr);
    manager->removeAction(probe("stranger"));
    manager->removeActionsOfTarget(nullptr);
    manager->removeActionsOfTarget(b);
    manager->pauseTarget(b);
    manager->resumeTarget(b);
    EXPECT_EQ(manager->countActionsOfTarget(b), 0u);

    manager->removeActionsOfTarget(a);
    drainPool();
    // No stop entry appears: removals release actions without stopping them. The stranger was
    // never held by the manager, so only the pool drain destroys it.
    EXPECT_EQ(log, (Log{"kept:start", "stranger:dtor", "kept:dtor"}));
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(ActionManagerTest, DestroyingTheManagerReleasesActionsAndTargets) {
    // One entry is running and one paused. Releasing the manager must free the actions and targets
    // of both.
    manager->addAction(probe("x"), a, false);
    manager->addAction(probe("y"), b, true);
    manager->release();
    manager = nullptr;
    drainPool();
    EXPECT_EQ(std::count(log.begin(), log.end(), "x:dtor"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "y:dtor"), 1);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 1u);
}

TEST_F(ActionManagerTest, DirectorStepsActionsBeforeEveryNodeUpdateAndOnlyOnRunningNodes) {
    class UpdatingNode : public CCNode {
    public:
        explicit UpdatingNode(Log* log) : m_log(log) {}
        void update(float) override { m_log->push_back("node:update"); }

    private:
        Log* m_log;
    };
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    auto* node = new UpdatingNode(&log);
    // The shared director's scheduler calls the node's update on each tick.
    node->scheduleUpdateWithPriority(kCCPriorityNonSystemMin);
    // runAction goes through the director's action manager. Since the node has not entered, its
    // entry starts paused and the first tick logs nothing.
    node->runAction(probe("act"));  // the node is not running: registered paused
    log.clear();
    scheduler->update(0.1f);
    EXPECT_TRUE(log.empty());

    node->onEnter();
    scheduler->update(0.1f);
    // Once onEnter resumes the entry, the action steps before the node's own update within a
    // single scheduler tick.
    EXPECT_EQ(log, (Log{"act:step", "node:update"}));

    // The director and its scheduler outlive the test, so the node leaves, drops its actions and
    // unschedules before its last reference goes.
    node->onExit();
    node->stopAllActions();
    node->unscheduleUpdate();
    node->release();
}

}  // namespace
