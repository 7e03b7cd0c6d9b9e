/*
 * Checks a tween action that, on each step, hands a float moving from a start value to an end
 * value, together with a string key, to its target's updateTweenAction. TweenNode is both a node
 * and that delegate and records every call it gets. The fixture's run starts an action on such a
 * node, steps it through the given frame times and returns the recorded values in order. The tests
 * cover the value's path, the key outliving the caller's string, reversal, copying, easing, and a
 * target that is not a delegate.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../director/PoolScope.h"
#include "actions/CCActionTween.h"
#include "actions/CCEaseIn.h"
#include "director/CCDirector.h"
#include "scene/CCNode.h"

using namespace tarra;

namespace {

class TweenNode : public CCNode, public CCActionTweenDelegate {
public:
    static TweenNode* create() {
        auto* node = new TweenNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Stores the key as a std::string, so later checks do not depend on the caller's pointer.
    void updateTweenAction(float value, const char* key) override { calls.emplace_back(value, key); }

    std::vector<std::pair<float, std::string>> calls;
};

class TweenTest : public tarra_test::PoolTest {
protected:
    void SetUp() override {
        CCDirector::sharedDirector();
        tarra_test::PoolTest::SetUp();
    }
    // Starts the action on the node and steps it with the frame times.
    static std::vector<float> run(CCActionInterval* action, TweenNode* node,
                                  std::initializer_list<float> frames) {
        node->calls.clear();
        action->start(node);
        for (float dt : frames) action->step(dt);
        std::vector<float> values;
        for (const auto& call : node->calls) values.push_back(call.first);
        return values;
    }
};

}  // namespace

TEST_F(TweenTest, HandsTheValueFromStartToEndWithTheKey) {
    TweenNode* node = TweenNode::create();
    // The caller's key may go away right after creation.
    auto key = std::make_unique<std::string>("zoomScale");
    CCActionTween* tween = CCActionTween::create(1.0f, key->c_str(), 0.0f, 10.0f);
    // The caller's string is freed here, yet every call still reports zoomScale, so the tween
    // keeps its own copy of the key.
    key.reset();

    // The first step counts as no time, so the elapsed times are 0, 0.5 and 1.0 and the values are
    // 0, 5 and 10; the 0.3 is never used.
    EXPECT_EQ(run(tween, node, {0.3f, 0.5f, 0.5f}), (std::vector<float>{0.0f, 5.0f, 10.0f}));
    EXPECT_TRUE(tween->isDone());
    for (const auto& call : node->calls) EXPECT_EQ(call.second, "zoomScale");

    CCActionInterval* reversed = tween->reverse();
    EXPECT_EQ(run(reversed, node, {0.0f, 0.25f, 0.75f}), (std::vector<float>{10.0f, 7.5f, 0.0f}));
    EXPECT_EQ(node->calls.back().second, "zoomScale");

    EXPECT_EQ(run(CCActionTween::create(2.0f, "sliderXPosition", 3.0f, 3.0f), node, {0.0f, 0.7f, 1.3f}),
              (std::vector<float>{3.0f, 3.0f, 3.0f}));
}

TEST_F(TweenTest, CopyAndEaseKeepTheKeyAndRange) {
    TweenNode* node = TweenNode::create();
    CCActionTween* tween = CCActionTween::create(1.0f, "zoomScale", 2.0f, 6.0f);
    auto* copy = static_cast<CCActionTween*>(tween->copy());
    EXPECT_EQ(run(copy, node, {0.0f, 0.5f, 0.5f}), (std::vector<float>{2.0f, 4.0f, 6.0f}));
    EXPECT_EQ(node->calls.front().second, "zoomScale");
    copy->release();

    // An ease around the tween shapes the value's curve.
    EXPECT_EQ(run(CCEaseIn::create(tween, 2.0f), node, {0.0f, 0.5f, 0.5f}),
              (std::vector<float>{2.0f, 3.0f, 6.0f}));
}

TEST_F(TweenTest, ANodeWithoutTheDelegateIsLeftAlone) {
    // A plain node has no updateTweenAction, so the tween has nowhere to send its values; it must
    // still run to its end.
    CCNode* plain = CCNode::create();
    CCActionTween* tween = CCActionTween::create(1.0f, "zoomScale", 0.0f, 1.0f);
    tween->start(plain);
    tween->step(0.0f);
    tween->step(1.0f);
    EXPECT_TRUE(tween->isDone());
}
