// Timelines: keyframes become actions on the document's nodes, base values are put back, sequences
// complete, chain and report, easing code 0 jumps and rotations take the plain difference.
#include <vector>

#include "CcbiTest.h"
#include "actions/CCActionManager.h"
#include "base/CCPoolManager.h"
#include "director/CCDirector.h"

namespace ccbi_test {
namespace {

struct Completions : CCBAnimationManagerDelegate {
    void animationSequenceCompleted(const char* name) override { names.push_back(name); }
    std::vector<std::string> names;
};

class CcbiAnimation : public CcbiTest {
protected:
    void TearDown() override {
        if (manager) manager->setDelegate(nullptr);
        if (root) {
            root->onExit();
            root->cleanup();
        }
        CcbiTest::TearDown();
    }
    // A root node whose "rotation" (base value 30) has keyframes in sequence 0 only: `from` at 0
    // with `easing`, `to` at 1 s. Sequence 0 lasts 1 s and chains to `chained`; sequence 1 ("rest")
    // lasts 2 s.
    CCNode* load(float from, float to, int easing, int autoPlay, int chained = -1) {
        CcbiWriter w;
        w.header({"CCNode", "spin", "rest", "rotation"});
        w.uint(2);
        w.real(1.0f);
        w.str("spin");
        w.uint(0);
        w.sint(chained);
        w.uint(0);
        w.uint(0);
        w.real(2.0f);
        w.str("rest");
        w.uint(1);
        w.sint(-1);
        w.uint(0);
        w.uint(0);
        w.sint(autoPlay);
        w.nodeStart("CCNode");
        w.uint(1);
        w.uint(0);
        w.uint(1);
        w.str("rotation");
        w.uint(5);
        w.uint(2);
        w.real(0.0f);
        w.uint(static_cast<uint32_t>(easing));
        if (easing >= 2 && easing <= 7) w.real(2.0f);
        w.real(from);
        w.real(1.0f);
        w.uint(1);
        w.real(to);
        w.uint(1);
        w.uint(0);
        w.propHeader(5, "rotation");
        w.real(30.0f);
        w.uint(0);
        root = read(w);
        if (root) {
            root->onEnter();
            manager = static_cast<CCBAnimationManager*>(root->getUserObject());
            manager->setDelegate(&completions);
        }
        return root;
    }
    // Steps the action manager `seconds` in frames of 1/20 s (after the zero-length first step).
    static void advance(float seconds) {
        CCActionManager* actions = CCDirector::sharedDirector()->getActionManager();
        actions->update(0);
        const int frames = static_cast<int>(seconds * 20 + 0.5f);
        for (int i = 0; i < frames; i++) actions->update(0.05f);
    }

    CCNode* root = nullptr;
    CCBAnimationManager* manager = nullptr;
    Completions completions;
};

TEST_F(CcbiAnimation, AutoPlayTweensLinearlyAndCompletes) {
    ASSERT_NE(load(0, 90, 1, 0), nullptr) << log;
    EXPECT_FLOAT_EQ(root->getRotation(), 0.0f);  // the first keyframe is set at once
    EXPECT_STREQ(manager->getRunningSequenceName(), "spin");
    advance(0.5f);
    EXPECT_NEAR(root->getRotation(), 45.0f, 5.0f);
    advance(0.6f);
    EXPECT_FLOAT_EQ(root->getRotation(), 90.0f);
    EXPECT_EQ(completions.names, std::vector<std::string>{"spin"});
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "spin");
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
}

TEST_F(CcbiAnimation, NoAutoPlayLeavesTheBaseValue) {
    ASSERT_NE(load(0, 90, 1, -1), nullptr);
    EXPECT_FLOAT_EQ(root->getRotation(), 30.0f);
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
}

TEST_F(CcbiAnimation, EasingCodeZeroJumpsToTheEndValue) {
    ASSERT_NE(load(0, 90, 0, 0), nullptr);
    advance(0.1f);
    EXPECT_FLOAT_EQ(root->getRotation(), 90.0f);
}

TEST_F(CcbiAnimation, RotationTakesThePlainDifference) {
    ASSERT_NE(load(350, 10, 1, 0), nullptr);
    advance(0.5f);
    EXPECT_NEAR(root->getRotation(), 180.0f, 20.0f);
}

TEST_F(CcbiAnimation, AnotherSequenceRestoresBaseValuesAndCancelsTheFirst) {
    ASSERT_NE(load(0, 90, 1, 0), nullptr);
    advance(0.5f);
    manager->runAnimationsForSequenceNamed("rest");
    EXPECT_FLOAT_EQ(root->getRotation(), 30.0f);
    advance(2.1f);
    EXPECT_EQ(completions.names, std::vector<std::string>{"rest"});
}

TEST_F(CcbiAnimation, TweenDelaysCompletionAndChainedSequenceLoops) {
    ASSERT_NE(load(0, 90, 1, -1, 0), nullptr);
    manager->runAnimationsForSequenceIdTweenDuration(0, 0.5f);
    advance(1.3f);
    EXPECT_TRUE(completions.names.empty());
    advance(0.3f);
    EXPECT_EQ(completions.names.size(), 1u);
    advance(1.1f);
    EXPECT_EQ(completions.names.size(), 2u);
    EXPECT_STREQ(manager->getRunningSequenceName(), "spin");
}

TEST_F(CcbiAnimation, UnknownSequenceIsIgnoredWithALogLine) {
    ASSERT_NE(load(0, 90, 1, 0), nullptr);
    testing::internal::CaptureStdout();
    manager->runAnimationsForSequenceNamed("missing");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("no sequence with id -1"), std::string::npos);
    EXPECT_STREQ(manager->getRunningSequenceName(), "spin");
}

// Nodes that count their destructions, so a test can see them go without touching them.
class CountedNode : public CCNode {
public:
    ~CountedNode() override { ++destroyed; }
    static int destroyed;
};
int CountedNode::destroyed = 0;

class CountedNodeLoader : public CCNodeLoader {
protected:
    CCNode* createCCNode(CCNode*, CCBReader*) override {
        auto* node = new CountedNode();
        node->init();
        node->autorelease();
        return node;
    }
};

// One "rotation" channel: no sequence, or sequence `id` with two keyframes (0 to 90 over 1 s).
void writeRotationTimeline(CcbiWriter& w, int id) {
    w.uint(1);
    w.uint(static_cast<uint32_t>(id));
    w.uint(1);
    w.str("rotation");
    w.uint(5);
    w.uint(2);
    w.real(0.0f);
    w.uint(1);
    w.real(0.0f);
    w.real(1.0f);
    w.uint(1);
    w.real(90.0f);
}

TEST_F(CcbiAnimation, RemovedNodeIsNeverReachedByASequence) {
    CountedNode::destroyed = 0;
    CcbiWriter w;
    w.header({"Counted", "a", "b", "rotation"});
    w.uint(2);
    for (int id = 0; id < 2; id++) {
        w.real(1.0f);
        w.str(id == 0 ? "a" : "b");
        w.uint(static_cast<uint32_t>(id));
        w.sint(-1);
        w.uint(0);
        w.uint(0);
    }
    w.sint(0);
    // The root and its first child are animated in "a", the second child in "b"; each has a base
    // rotation of 30.
    for (int node = 0; node < 3; node++) {
        w.nodeStart("Counted");
        writeRotationTimeline(w, node == 2 ? 1 : 0);
        w.uint(1);
        w.uint(0);
        w.propHeader(5, "rotation");
        w.real(30.0f);
        w.uint(node == 0 ? 2 : 0);
    }

    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("Counted", new CountedNodeLoader());
    library->getCCNodeLoader("Counted")->release();
    CCPoolManager::sharedPoolManager()->push();
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* data = new CCData(w.bytes.data(), w.bytes.size());
    CCNode* document = reader->readNodeGraphFromData(data, nullptr, CCSize(480, 320));
    data->release();
    ASSERT_NE(document, nullptr);
    document->retain();
    CCPoolManager::sharedPoolManager()->pop();
    document->onEnter();
    auto* animations = static_cast<CCBAnimationManager*>(document->getUserObject());
    ASSERT_NE(animations, nullptr);

    // The first child leaves the document and nothing else holds it; every sequence runs after.
    auto* kept = static_cast<CCNode*>(document->getChildren()->objectAtIndex(1));
    document->removeChild(static_cast<CCNode*>(document->getChildren()->objectAtIndex(0)), true);
    for (const char* name : {"a", "b"}) {
        animations->runAnimationsForSequenceNamed(name);
        advance(0.5f);
    }
    advance(1.0f);
    EXPECT_FLOAT_EQ(kept->getRotation(), 90.0f);
    EXPECT_FLOAT_EQ(document->getRotation(), 30.0f);

    document->onExit();
    document->cleanup();
    document->release();
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(CountedNode::destroyed, 3);  // no node is kept by a cycle through its document
}

}  // namespace
}  // namespace ccbi_test
