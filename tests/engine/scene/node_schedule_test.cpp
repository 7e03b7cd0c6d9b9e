// Scheduling through nodes: paused registration before entering, one-shot timers, and removals
// requested from inside scheduler callbacks.
#include <algorithm>

#include "Recording.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"

using namespace tarra;
using scene_test::EventLog;
using scene_test::RecordingNode;

namespace {

// Fixture that drives the director's scheduler and counts the ticks each named node logs.
class NodeScheduling : public scene_test::SceneTest {
protected:
    // Runs n scheduler updates of 1/60 s each.
    void frames(int n) {
        for (int i = 0; i < n; ++i) CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    }
    // Counts the "name:tick" entries in the log.
    int ticks(const char* name) const {
        return static_cast<int>(std::count(log.begin(), log.end(), std::string(name) + ":tick"));
    }

    EventLog log;
};

// A timer scheduled before onEnter stays paused. onExit pauses it again without removing it, so
// ticks resume after the next onEnter. The final cleanup removes it.
TEST_F(NodeScheduling, TimerOfAStoppedNodeWaitsForOnEnter) {
    RecordingNode* node = RecordingNode::make(&log, "n");
    node->schedule(schedule_selector(RecordingNode::tick));
    frames(5);
    EXPECT_EQ(ticks("n"), 0);

    node->onEnter();
    frames(5);
    EXPECT_GT(ticks("n"), 0);

    node->onExit();
    const int before = ticks("n");
    frames(5);
    EXPECT_EQ(ticks("n"), before) << "paused, not removed";
    node->onEnter();
    frames(3);
    EXPECT_GT(ticks("n"), before);

    node->onExit();
    node->cleanup();
}

// A delay of 0.05 s over 30 frames, 0.5 s in all, must give exactly one tick.
TEST_F(NodeScheduling, ScheduleOnceFiresExactlyOnce) {
    RecordingNode* node = RecordingNode::make(&log, "n");
    node->onEnter();
    node->scheduleOnce(schedule_selector(RecordingNode::tick), 0.05f);
    frames(30);
    EXPECT_EQ(ticks("n"), 1);
    node->onExit();
    node->cleanup();
}

// unschedule(nullptr) leaves the timer running. cleanup stops it, so the count stays the same
// afterwards.
TEST_F(NodeScheduling, CleanupRemovesTimersAndUnscheduleIgnoresNull) {
    RecordingNode* node = RecordingNode::make(&log, "n");
    node->onEnter();
    node->schedule(schedule_selector(RecordingNode::tick));
    node->unschedule(nullptr);
    frames(3);
    const int before = ticks("n");
    EXPECT_GT(before, 0);
    node->cleanup();
    frames(3);
    EXPECT_EQ(ticks("n"), before);
    node->onExit();
}

// Removes itself from its parent, with cleanup, on its first tick: the removal happens inside the
// scheduler's own run and may release the node there.
class SelfRemover : public CCNode {
public:
    // The counter is bumped before the removal, because removal with cleanup may destroy this node
    // inside the call.
    void tick(float) {
        ++(*fired);
        removeFromParentAndCleanup(true);
    }
    int* fired = nullptr;
};

// The node frees itself inside its own timer. After 5 frames the timer has fired only once and the
// root is empty.
TEST_F(NodeScheduling, NodeRemovingItselfFromItsTimerStopsCleanly) {
    CCNode* root = CCNode::create();
    root->onEnter();
    int fired = 0;
    auto* node = new SelfRemover();
    node->fired = &fired;
    root->addChild(node);
    node->release();  // the parent holds the only reference
    node->schedule(schedule_selector(SelfRemover::tick));
    frames(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->onExit();
}

// On its update, removes a sibling whose own update is registered later in the same frame.
class SiblingRemover : public CCNode {
public:
    // Clears victim so later frames do not try to remove it again.
    void update(float) override {
        if (victim) {
            victim->removeFromParentAndCleanup(true);
            victim = nullptr;
        }
    }
    CCNode* victim = nullptr;
};

class UpdateLogger : public CCNode {
public:
    void update(float) override { ++updates; }
    int updates = 0;
};

// The remover's update is registered first, so in the first frame the victim is removed before its
// own update runs. It never updates in any of the three frames. Our reference keeps it readable
// until the end.
TEST_F(NodeScheduling, SiblingRemovedDuringUpdateIsNotUpdatedAfterwards) {
    CCNode* root = CCNode::create();
    root->onEnter();
    auto* remover = new SiblingRemover();
    auto* victim = new UpdateLogger();
    root->addChild(remover);
    root->addChild(victim);
    remover->release();  // the victim keeps our reference so that it stays observable
    remover->scheduleUpdate();
    victim->scheduleUpdate();
    remover->victim = victim;

    frames(3);
    EXPECT_EQ(victim->updates, 0);
    EXPECT_EQ(victim->getParent(), nullptr);
    root->removeAllChildrenWithCleanup(true);
    root->onExit();
    victim->release();
}

// Switching schedulers leaves the old timer behind with nothing moved, so the director's scheduler
// gives 0 ticks. Scheduling again goes to the new scheduler, which ticks only when updated. The
// director's scheduler is restored before the new one is released.
TEST_F(NodeScheduling, ReplacingTheSchedulerMovesNothingAlong) {
    RecordingNode* node = RecordingNode::make(&log, "n");
    node->onEnter();
    node->schedule(schedule_selector(RecordingNode::tick));
    auto* own = new CCScheduler();
    node->setScheduler(own);
    frames(3);
    EXPECT_EQ(ticks("n"), 0) << "the old scheduler dropped the node's timers";
    node->schedule(schedule_selector(RecordingNode::tick));
    for (int i = 0; i < 3; ++i) own->update(1.0f / 60);
    EXPECT_GT(ticks("n"), 0);
    node->cleanup();
    node->onExit();
    node->setScheduler(CCDirector::sharedDirector()->getScheduler());
    own->release();
}

}  // namespace
