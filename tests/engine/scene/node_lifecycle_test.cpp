// Enter, exit and cleanup orders of nodes added to and removed from running trees.
#include "Recording.h"

#include <algorithm>

#include "base/CCString.h"

using namespace tarra;
using scene_test::EventLog;
using scene_test::RecordingNode;

namespace {

// Plain scene fixture for the enter, exit and cleanup checks.
class NodeLifecycle : public scene_test::SceneTest {};

// Adding children to a stopped parent calls nothing. onEnter walks root, a, b in that order, and
// the same order holds for enterDone, exitStart and exit. Each phase finishes for the whole tree
// before the next phase starts.
TEST_F(NodeLifecycle, ChildrenEnterBeforeParentAndParentExitsFirst) {
    EventLog log;
    RecordingNode* root = RecordingNode::make(&log, "root");
    RecordingNode* a = RecordingNode::make(&log, "a");
    RecordingNode* b = RecordingNode::make(&log, "b");
    root->addChild(a);
    a->addChild(b);
    EXPECT_TRUE(log.empty()) << "adding to a parent that is not running calls nothing";

    root->onEnter();
    root->onEnterTransitionDidFinish();
    EXPECT_EQ(log,
              (EventLog{"root:enter", "a:enter", "b:enter", "root:enterDone", "a:enterDone", "b:enterDone"}));
    EXPECT_TRUE(root->isRunning());
    EXPECT_TRUE(b->isRunning());

    log.clear();
    root->onExitTransitionDidStart();
    root->onExit();
    EXPECT_EQ(log,
              (EventLog{"root:exitStart", "a:exitStart", "b:exitStart", "root:exit", "a:exit", "b:exit"}));
    EXPECT_FALSE(root->isRunning());
    EXPECT_FALSE(b->isRunning());
}

// The running flag becomes true only after the children entered: a child sees its parent still
// stopped, and on exit the parent is already stopped when the child exits.
class RunningProbe : public CCNode {
public:
    // Reads the parent's flag before its own base call runs.
    void onEnter() override {
        parentRunningAtEnter = getParent()->isRunning();
        CCNode::onEnter();
    }
    void onExit() override {
        parentRunningAtExit = getParent()->isRunning();
        CCNode::onExit();
    }
    // Both flags start true, so a false reading can only come from the probe having run.
    bool parentRunningAtEnter = true;
    bool parentRunningAtExit = true;
};

TEST_F(NodeLifecycle, ParentIsNotRunningWhileChildrenEnterOrExit) {
    CCNode* root = CCNode::create();
    auto* probe = new RunningProbe();
    probe->autorelease();
    root->addChild(probe);
    root->onEnter();
    EXPECT_FALSE(probe->parentRunningAtEnter);
    root->onExit();
    EXPECT_FALSE(probe->parentRunningAtExit);
}

// A child added to a running parent gets both enter and enterDone immediately.
TEST_F(NodeLifecycle, AddToRunningParentEntersAtOnce) {
    EventLog log;
    RecordingNode* root = RecordingNode::make(&log, "root");
    root->onEnter();
    log.clear();
    RecordingNode* child = RecordingNode::make(&log, "c");
    root->addChild(child);
    EXPECT_EQ(log, (EventLog{"c:enter", "c:enterDone"}));
    EXPECT_TRUE(child->isRunning());
    root->onExit();
}

// A running parent adds exitStart and exit, and cleanup comes after them. A stopped parent with
// cleanup logs only the cleanup. In every case the child ends detached and stopped.
TEST_F(NodeLifecycle, DetachOrdersExitBeforeCleanup) {
    struct Case {
        const char* name;
        bool running;
        bool cleanup;
        EventLog expected;
    };
    const Case cases[] = {
        {"running, cleanup", true, true, {"c:exitStart", "c:exit", "c:cleanup"}},
        {"running, no cleanup", true, false, {"c:exitStart", "c:exit"}},
        {"stopped, cleanup", false, true, {"c:cleanup"}},
        {"stopped, no cleanup", false, false, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        EventLog log;
        RecordingNode* root = RecordingNode::make(&log, "root");
        RecordingNode* child = RecordingNode::make(&log, "c");
        // The extra reference keeps the child alive after removal, so it can still be inspected.
        child->retain();
        root->addChild(child);
        if (tc.running) root->onEnter();
        log.clear();
        root->removeChild(child, tc.cleanup);
        EXPECT_EQ(log, tc.expected);
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_EQ(root->getChildrenCount(), 0u);
        EXPECT_FALSE(child->isRunning());
        if (tc.running) root->onExit();
        child->release();
    }
}

// Each child finishes exitStart, exit and cleanup before the next one starts. The children array
// survives, empty rather than null.
TEST_F(NodeLifecycle, RemoveAllChildrenNotifiesEachInOrderAndKeepsTheArray) {
    EventLog log;
    RecordingNode* root = RecordingNode::make(&log, "root");
    root->addChild(RecordingNode::make(&log, "a"));
    root->addChild(RecordingNode::make(&log, "b"));
    root->onEnter();
    log.clear();
    root->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(log, (EventLog{"a:exitStart", "a:exit", "a:cleanup", "b:exitStart", "b:exit", "b:cleanup"}));
    ASSERT_NE(root->getChildren(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->onExit();
}

// Two children may share tag 7, and lookup returns the one added first. Removing a missing tag
// does nothing. Removing tag 7 takes out only first, and with cleanup, but it logs no exit because
// the root is not running.
TEST_F(NodeLifecycle, RemoveByTagAndFromParent) {
    EventLog log;
    RecordingNode* root = RecordingNode::make(&log, "root");
    RecordingNode* first = RecordingNode::make(&log, "first");
    RecordingNode* second = RecordingNode::make(&log, "second");
    root->addChild(first, 0, 7);
    root->addChild(second, 0, 7);
    EXPECT_EQ(root->getChildByTag(7), first) << "the first of several children with the tag";
    EXPECT_EQ(root->getChildByTag(8), nullptr);

    root->removeChildByTag(8);
    EXPECT_EQ(root->getChildrenCount(), 2u);
    EXPECT_TRUE(log.empty());

    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), second);
    EXPECT_EQ(log, (EventLog{"first:cleanup"}));

    // removeFromParent also cleans up.
    second->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(log.back(), "second:cleanup");
}

// A null child is ignored. A child that already has a parent stays with it, and the second parent
// stays empty.
TEST_F(NodeLifecycle, AddChildRefusesNullAndAdoptedChildren) {
    CCNode* first = CCNode::create();
    CCNode* second = CCNode::create();
    CCNode* child = CCNode::create();
    first->addChild(nullptr);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), first);
}

// The child holds a create reference, our retain and the parent's reference. Draining the pool
// leaves it with two. When the root is destroyed it gives up its reference, which leaves our one.
// The root's destruction logs no exit or cleanup.
TEST_F(NodeLifecycle, DestroyingAParentOnlyOrphansItsChildren) {
    EventLog log;
    RecordingNode* root = RecordingNode::make(&log, "root");
    root->retain();
    RecordingNode* child = RecordingNode::make(&log, "c");
    child->retain();
    root->addChild(child);
    tarra::CCPoolManager::sharedPoolManager()->pop();
    root->release();
    EXPECT_TRUE(log.empty()) << "no exit or cleanup from a destructor";
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->retainCount(), 1u);
    child->release();
}

// The description includes the class name and the tag.
TEST_F(NodeLifecycle, DescriptionShowsTheTag) {
    CCNode* node = CCNode::create();
    node->setTag(42);
    EXPECT_STREQ(node->description()->getCString(), "<CCNode | Tag = 42>");
}

// A node that takes a sibling out of the tree when it leaves, as a screen closing its own pop-up.
class SiblingRemover : public RecordingNode {
public:
    // Built like RecordingNode::make, and also stores the tag of the sibling that should be
    // removed on exit.
    static SiblingRemover* make(EventLog* log, const std::string& name, int victimTag) {
        auto* node = new SiblingRemover();
        node->init();
        node->autorelease();
        node->setLog(log, name);
        node->m_victimTag = victimTag;
        return node;
    }
    // The removal runs after the node's own exit is logged. The parent check skips it once the
    // node has been detached.
    void onExit() override {
        RecordingNode::onExit();
        if (getParent()) getParent()->removeChildByTag(m_victimTag, true);
    }

private:
    int m_victimTag = 0;
};

// Children are a, b (tag 7) and c. The pop and push drain the pool so the root is b's only owner.
// a's exit then removes and can destroy b in the middle of the walk, yet c must exit once and b
// must be cleaned up once. On the onExit path a and c stay; removeAll empties the root.
TEST_F(NodeLifecycle, ExitThatRemovesASiblingEndsTheWalkCleanly) {
    for (const bool removeAll : {false, true}) {
        SCOPED_TRACE(removeAll ? "removeAllChildren" : "onExit");
        EventLog log;
        RecordingNode* root = RecordingNode::make(&log, "root");
        root->retain();
        root->addChild(SiblingRemover::make(&log, "a", 7));
        root->addChild(RecordingNode::make(&log, "b"), 0, 7);
        root->addChild(RecordingNode::make(&log, "c"));
        root->onEnter();
        tarra::CCPoolManager::sharedPoolManager()->pop();
        tarra::CCPoolManager::sharedPoolManager()->push();
        log.clear();
        if (removeAll) {
            root->removeAllChildrenWithCleanup(true);
            EXPECT_EQ(root->getChildrenCount(), 0u);
        } else {
            root->onExit();
            EXPECT_EQ(root->getChildrenCount(), 2u);
            EXPECT_EQ(root->getChildByTag(7), nullptr);
        }
        EXPECT_EQ(std::count(log.begin(), log.end(), "c:exit"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "b:cleanup"), 1);
        if (removeAll) root->onExit();
        root->release();
    }
}

}  // namespace
