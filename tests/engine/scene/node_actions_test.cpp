// Actions run through nodes: paused until the node runs, paused again when it leaves the tree
// without cleanup, removed by cleanup.
#include "Recording.h"
#include "actions/CCAction.h"
#include "actions/CCActionManager.h"
#include "director/CCDirector.h"

using namespace tarra;

namespace {

// Counts its steps and never finishes.
class CountingAction : public CCAction {
public:
    // Autoreleased so the test pool owns it. The tag is what getActionByTag and stopActionByTag
    // look for.
    static CountingAction* make(int tag) {
        auto* action = new CountingAction();
        action->autorelease();
        action->setTag(tag);
        return action;
    }
    // Never reporting done keeps the action in the manager until something stops or cleans it up.
    bool isDone() override { return false; }
    void step(float) override { ++steps; }
    int steps = 0;
};

class NodeActions : public scene_test::SceneTest {
protected:
    // Advances the director's action manager by one 1/60 s frame. Only the manager, not the
    // scheduler, is stepped.
    void frame() { CCDirector::sharedDirector()->getActionManager()->update(1.0f / 60); }
};

// runAction returns the action it was given. A null action returns null and adds nothing, so the
// count stays at 1.
TEST_F(NodeActions, ActionsWaitForTheNodeToRunAndPauseWhenItLeaves) {
    CCNode* root = CCNode::create();
    CCNode* node = CCNode::create();
    root->addChild(node);
    CountingAction* action = CountingAction::make(5);
    EXPECT_EQ(node->runAction(action), action);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(5), action);

    // The node is not running yet, so its action was registered paused and does not step.
    frame();
    EXPECT_EQ(action->steps, 0) << "registered paused";

    root->onEnter();
    frame();
    EXPECT_EQ(action->steps, 1);

    // The retain keeps the node alive after the root lets go of it. Removal without cleanup pauses
    // the action but keeps it, and adding the node back to the running root resumes it.
    node->retain();
    root->removeChild(node, false);
    frame();
    EXPECT_EQ(action->steps, 1) << "removed without cleanup: paused, kept";
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    root->addChild(node);
    node->release();
    frame();
    EXPECT_EQ(action->steps, 2) << "resumed by entering again";

    root->removeChild(node, true);
    root->onExit();
}

// Stopping by tag and by pointer each remove one of the three actions. cleanup removes the one
// left.
TEST_F(NodeActions, CleanupAndStopOperationsRemoveActions) {
    CCNode* node = CCNode::create();
    node->onEnter();
    node->runAction(CountingAction::make(1));
    node->runAction(CountingAction::make(2));
    CountingAction* third = CountingAction::make(3);
    node->runAction(third);

    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    node->stopAction(third);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->cleanup();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->onExit();
}

// Giving the node a new manager drops its actions from the director's manager without moving them
// across. The director's manager is restored before the new one is released.
TEST_F(NodeActions, NewActionManagerStopsTheOldActions) {
    CCNode* node = CCNode::create();
    node->runAction(CountingAction::make(1));
    auto* manager = new CCActionManager();
    node->setActionManager(manager);
    EXPECT_EQ(CCDirector::sharedDirector()->getActionManager()->countActionsOfTarget(node), 0u);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->setActionManager(CCDirector::sharedDirector()->getActionManager());
    manager->release();
}

}  // namespace
