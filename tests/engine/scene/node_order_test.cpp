// Drawing order of siblings: z-order first, then order of arrival; negative z under the parent.
#include "Recording.h"
#include "effects/CCGrid.h"

using namespace tarra;
using scene_test::draws;
using scene_test::EventLog;
using scene_test::RecordingNode;
using Names = std::vector<std::string>;

namespace {

// Fixture with a root whose visits write draw events into a shared log.
class NodeOrder : public scene_test::SceneTest {
protected:
    // Adds a named recording child to the root at the given z.
    RecordingNode* child(const char* name, int z) {
        RecordingNode* node = RecordingNode::make(&log, name);
        root->addChild(node, z);
        return node;
    }

    // Clears the log, visits the root and keeps only the draw names.
    Names frame() {
        log.clear();
        root->visit();
        return draws(log);
    }

    EventLog log;
    RecordingNode* root = RecordingNode::make(&log, "root");
};

// Children are sorted by z and then by arrival. Negative z (e at -5, then b and f at -1 in arrival
// order) draws before the root. z 0 and above draws after it: a, d, then c.
TEST_F(NodeOrder, ZOrderThenArrivalWithNegativeZUnderTheParent) {
    child("a", 0);
    child("b", -1);
    child("c", 2);
    child("d", 0);
    child("e", -5);
    child("f", -1);
    EXPECT_EQ(frame(), (Names{"e", "b", "f", "root", "a", "d", "c"}));
    EXPECT_EQ(frame(), (Names{"e", "b", "f", "root", "a", "d", "c"})) << "stable across frames";
}

// Reordering to the same z gives a a new arrival, so it moves behind b and c.
TEST_F(NodeOrder, ReorderWithUnchangedZMovesBehindEqualSiblings) {
    RecordingNode* a = child("a", 1);
    child("b", 1);
    child("c", 1);
    EXPECT_EQ(frame(), (Names{"root", "a", "b", "c"}));
    root->reorderChild(a, 1);
    EXPECT_EQ(frame(), (Names{"root", "b", "c", "a"}));
}

// storeZOrder changes the value without marking the parent for sorting. The later setZOrder marks
// it, and that sort then places b at -2 before the root and a at 5 after it.
TEST_F(NodeOrder, SetZOrderReordersButStoreZOrderWaitsForTheNextSort) {
    RecordingNode* a = child("a", 0);
    RecordingNode* b = child("b", 0);
    EXPECT_EQ(frame(), (Names{"root", "a", "b"}));

    a->storeZOrder(5);
    EXPECT_EQ(frame(), (Names{"root", "a", "b"})) << "nothing marked the parent dirty";
    EXPECT_EQ(a->getZOrder(), 5);

    b->setZOrder(-2);
    EXPECT_EQ(frame(), (Names{"b", "root", "a"})) << "the next sort also places the stored z";
}

// Visiting resets the arrival of drawn nodes to 0. The hidden node and its subtree are skipped, so
// its arrival keeps its value.
TEST_F(NodeOrder, ArrivalIsResetAfterVisitButNotForInvisibleNodes) {
    RecordingNode* shown = child("shown", 0);
    RecordingNode* hidden = child("hidden", 0);
    hidden->addChild(RecordingNode::make(&log, "grandchild"));
    hidden->setVisible(false);
    EXPECT_NE(shown->getOrderOfArrival(), 0u);
    const unsigned int hiddenArrival = hidden->getOrderOfArrival();
    ASSERT_NE(hiddenArrival, 0u);

    EXPECT_EQ(frame(), (Names{"root", "shown"})) << "the invisible subtree is skipped";
    EXPECT_EQ(shown->getOrderOfArrival(), 0u);
    EXPECT_EQ(root->getOrderOfArrival(), 0u);
    EXPECT_EQ(hidden->getOrderOfArrival(), hiddenArrival);
}

// The arrival counter is shared across parents, so a < b < c even though b sits under another
// parent.
TEST_F(NodeOrder, ArrivalCounterGrowsAcrossParents) {
    CCNode* other = CCNode::create();
    RecordingNode* a = child("a", 0);
    CCNode* b = CCNode::create();
    other->addChild(b);
    RecordingNode* c = child("c", 0);
    EXPECT_LT(a->getOrderOfArrival(), b->getOrderOfArrival());
    EXPECT_LT(b->getOrderOfArrival(), c->getOrderOfArrival());
}

// Records the grid hooks with the model-view depth at which they run.
class RecordingGrid : public CCGridBase {
public:
    explicit RecordingGrid(EventLog* log) : m_log(log) {}
    void beforeDraw() override { m_log->push_back("grid:before"); }
    void afterDraw(CCNode* target) override {
        m_log->push_back("grid:after");
        lastTarget = target;
    }
    CCNode* lastTarget = nullptr;

private:
    EventLog* m_log;
};

// An inactive grid is never called. An active one brackets the root's whole subtree and receives
// the root as target. A hidden root draws nothing, grid hooks included. The release after setGrid
// leaves the root's reference.
TEST_F(NodeOrder, ActiveGridWrapsTheSubtreeAndInactiveOrHiddenSkipsIt) {
    child("a", 0);
    auto* grid = new RecordingGrid(&log);
    root->setGrid(grid);
    grid->release();

    frame();
    EXPECT_EQ(log, (EventLog{"root:draw", "a:draw"})) << "inactive grid";

    grid->setActive(true);
    frame();
    EXPECT_EQ(log, (EventLog{"grid:before", "root:draw", "a:draw", "grid:after"}));
    EXPECT_EQ(grid->lastTarget, root);

    root->setVisible(false);
    frame();
    EXPECT_TRUE(log.empty());
}

}  // namespace
