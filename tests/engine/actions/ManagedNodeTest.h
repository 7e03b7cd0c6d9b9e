// Fixture for action tests: a pool per test, a private action manager and one node that actions
// run on, stepped frame by frame by hand.
#pragma once

#include <initializer_list>

#include "../director/PoolScope.h"
#include "actions/CCActionManager.h"
#include "director/CCDirector.h"
#include "scene/CCNode.h"

namespace tarra_test {

template <typename Node = tarra::CCNode>
class ManagedNodeTest : public PoolTest {
protected:
    void SetUp() override {
        // Nodes reach the director when they are made; let it push its pool before ours.
        tarra::CCDirector::sharedDirector();
        PoolTest::SetUp();
        manager = new tarra::CCActionManager();
        node = Node::create();
        node->retain();
    }
    void TearDown() override {
        manager->release();
        node->release();
        PoolTest::TearDown();
    }

    void run(tarra::CCAction* action, tarra::CCNode* target = nullptr) {
        manager->addAction(action, target ? target : node, false);
    }
    void frames(std::initializer_list<float> dts) {
        for (float dt : dts) manager->update(dt);
    }

    tarra::CCActionManager* manager = nullptr;
    Node* node = nullptr;
};

}  // namespace tarra_test
