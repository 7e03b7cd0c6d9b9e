// Instant actions: performed once in the frame they are stepped, alone or inside sequences; their
// copies and reverses; the call-back family with and without a script engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "../director/NullScriptEngine.h"
#include "ManagedNodeTest.h"
#include "actions/CCActionManager.h"
#include "actions/CCCallFunc.h"
#include "actions/CCCallFuncN.h"
#include "actions/CCCallFuncND.h"
#include "actions/CCCallFuncO.h"
#include "actions/CCDelayTime.h"
#include "actions/CCFlipX.h"
#include "actions/CCFlipY.h"
#include "actions/CCHide.h"
#include "actions/CCPlace.h"
#include "actions/CCRemoveSelf.h"
#include "actions/CCSequence.h"
#include "actions/CCShow.h"
#include "actions/CCToggleVisibility.h"
#include "base/TypeInfo.h"
#include "director/CCDirector.h"
#include "director/CCScriptSupport.h"
#include "scene/CCNode.h"

using namespace tarra;

namespace {

// The fixture supplies the node, its action manager, run and drainPool that these tests use.
class InstantTest : public tarra_test::ManagedNodeTest<> {
protected:
    // One 60 Hz tick of 1/60 s is enough for the manager to step every scheduled instant action
    // once.
    void frame() { manager->update(1.0f / 60); }
};

TEST_F(InstantTest, ShowActsWithinTheFrameAndIsGoneAfterIt) {
    node->setVisible(false);
    run(CCShow::create());
    // run only schedules the action; nothing happens to the node until the manager is updated.
    EXPECT_FALSE(node->isVisible());
    frame();
    EXPECT_TRUE(node->isVisible());
    // The finished instant action is dropped in the same update that performed it.
    EXPECT_EQ(manager->countActionsOfTarget(node), 0u);

    // Two instant actions scheduled before one frame both take effect in that frame.
    run(CCHide::create());
    run(CCPlace::create(CCPoint(3, -4)));
    frame();
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(node->getPosition().equals(CCPoint(3, -4)));
}

TEST_F(InstantTest, ToggleTwiceInASequenceLeavesTheNodeAsItWas) {
    // Both starting states are tried, so the check proves a toggle rather than a fixed setting.
    for (bool visible : {true, false}) {
        node->setVisible(visible);
        run(CCSequence::create(CCToggleVisibility::create(), CCDelayTime::create(0.05f),
                               CCToggleVisibility::create(), nullptr));
        frame();
        EXPECT_EQ(node->isVisible(), !visible);
        // Five frames total about 0.083 s, past the sequence's 0.05 s delay, so the second toggle
        // has run and the sequence is finished; after the first frame (about 0.017 s) only the
        // first toggle has.
        for (int i = 0; i < 4; ++i) frame();
        EXPECT_EQ(node->isVisible(), visible);
        EXPECT_EQ(manager->countActionsOfTarget(node), 0u);
    }
}

// Reads the flag of a flip action.
struct FlipPeek : CCFlipX, CCFlipY {
    // &FlipPeek::m_bFlipX names the protected flag through a derived class, which access rules
    // allow, and the resulting member pointer is applied to a plain CCFlipX with ->*, so the flag
    // is read without a getter.
    static bool of(CCFlipX* a) { return a->*(&FlipPeek::m_bFlipX); }
    static bool of(CCFlipY* a) { return a->*(&FlipPeek::m_bFlipY); }
};

TEST_F(InstantTest, ReversesAndCopiesKeepOrTurnTheirClass) {
    CCObject* receiver = CCNode::create();
    struct Case {
        CCActionInstant* action;
        const std::type_info& reverseType;
    };
    // Show and Hide reverse into each other; every other instant class here reverses into its own
    // class. The call-back cases use a null selector, so nothing would be called.
    const Case cases[] = {
        {CCShow::create(), typeid(CCHide)},
        {CCHide::create(), typeid(CCShow)},
        {CCToggleVisibility::create(), typeid(CCToggleVisibility)},
        {CCRemoveSelf::create(false), typeid(CCRemoveSelf)},
        {CCFlipX::create(true), typeid(CCFlipX)},
        {CCFlipY::create(false), typeid(CCFlipY)},
        {CCPlace::create(CCPoint(1, 2)), typeid(CCPlace)},
        {CCCallFunc::create(receiver, nullptr), typeid(CCCallFunc)},
        {CCCallFuncN::create(receiver, nullptr), typeid(CCCallFuncN)},
        {CCCallFuncND::create(receiver, nullptr, nullptr), typeid(CCCallFuncND)},
        {CCCallFuncO::create(receiver, nullptr, receiver), typeid(CCCallFuncO)},
    };
    for (const Case& c : cases) {
        CCActionInstant* reverse = c.action->reverse();
        ASSERT_NE(reverse, nullptr);
        EXPECT_EQ(typeid(*reverse), c.reverseType) << typeid(*c.action).name();
        // Even when the class is kept, the reverse is a new object.
        EXPECT_NE(reverse, c.action);
        EXPECT_EQ(reverse->getDuration(), 0.0f);

        c.action->setTag(4);
        // The tag set on the original must reach the copy. copy() hands back an object the caller
        // releases, unlike the autoreleased ones from create.
        auto* copy = static_cast<CCActionInstant*>(c.action->copy());
        EXPECT_EQ(typeid(*copy), typeid(*c.action));
        EXPECT_EQ(copy->getTag(), 4);
        copy->release();
    }
    // FlipX(true) reverses to false and FlipY(false) to true: the reverse negates the flag.
    EXPECT_FALSE(FlipPeek::of(static_cast<CCFlipX*>(CCFlipX::create(true)->reverse())));
    EXPECT_TRUE(FlipPeek::of(static_cast<CCFlipY*>(CCFlipY::create(false)->reverse())));
}

TEST_F(InstantTest, RemoveSelfAtTheEndOfASequenceCleansUpTheRunningSequence) {
    // Through the director's manager, which a node's cleanup empties.
    CCNode* parent = CCNode::create();
    CCNode* child = CCNode::create();
    parent->addChild(child);
    parent->onEnter();
    CCSequence* sequence =
        CCSequence::create(CCDelayTime::create(0.02f), CCRemoveSelf::create(true), nullptr);
    // Retained so its count can still be read after the manager has let it go.
    sequence->retain();
    child->runAction(sequence);
    EXPECT_EQ(child->retainCount(), 3u);  // the pool, the parent, the manager's entry

    CCActionManager* directorManager = CCDirector::sharedDirector()->getActionManager();
    // Three frames reach 0.05 s, past the 0.02 s delay, so RemoveSelf has run.
    for (int i = 0; i < 3; ++i) directorManager->update(1.0f / 60);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    // With the parent and the manager gone, only the pool's reference remains.
    EXPECT_EQ(child->retainCount(), 1u);
    EXPECT_EQ(sequence->retainCount(), 2u);  // ours and the pool's: the manager let it go
    sequence->release();
    parent->onExit();
}

// Records each call as a name and pointer in call order; withData adds two entries, so the
// expected list shows the node, then the data.
class Receiver : public CCObject {
public:
    void plain() { calls.push_back({"plain", nullptr}); }
    void withNode(CCNode* node) { calls.push_back({"node", node}); }
    void withData(CCNode* node, void* data) {
        calls.push_back({"node", node});
        calls.push_back({"data", data});
    }
    void withObject(CCObject* object) { calls.push_back({"object", object}); }

    std::vector<std::pair<const char*, void*>> calls;
};

using Calls = std::vector<std::pair<const char*, void*>>;

TEST_F(InstantTest, CallBacksPassTheNodeTheDataOrTheObject) {
    // Created with new, so it starts at one reference outside the pool; each of the four actions
    // retains it, giving five. The object gets one retain from CCCallFuncO on top of the pool's.
    auto* receiver = new Receiver();
    int data = 0;
    CCObject* object = CCNode::create();
    run(CCCallFunc::create(receiver, callfunc_selector(Receiver::plain)));
    run(CCCallFuncN::create(receiver, callfuncN_selector(Receiver::withNode)));
    run(CCCallFuncND::create(receiver, callfuncND_selector(Receiver::withData), &data));
    run(CCCallFuncO::create(receiver, callfuncO_selector(Receiver::withObject), object));
    EXPECT_EQ(receiver->retainCount(), 5u);
    EXPECT_EQ(object->retainCount(), 2u);
    frame();
    EXPECT_EQ(
        receiver->calls,
        (Calls{{"plain", nullptr}, {"node", node}, {"node", node}, {"data", &data}, {"object", object}}));
    // Once the finished actions are freed, the receiver is back to the test's own reference.
    drainPool();
    EXPECT_EQ(receiver->retainCount(), 1u);

    // The object lives as long as the action, even when nobody else holds it.
    auto* kept = new CCNode();
    CCCallFuncO* holder = CCCallFuncO::create(receiver, callfuncO_selector(Receiver::withObject), kept);
    kept->release();
    receiver->calls.clear();
    holder->execute();
    EXPECT_EQ(receiver->calls, (Calls{{"object", kept}}));
    EXPECT_EQ(holder->getObject()->retainCount(), 1u);
    // The receiver came from new, so the test releases it itself; holder is autoreleased.
    receiver->release();
}

TEST_F(InstantTest, ACallBackWithNothingToCallDoesNothing) {
    // A null target with a null selector, handler 0, and handler 9 with no engine all make execute
    // a no-op.
    CCCallFunc::create(nullptr, nullptr)->execute();
    CCCallFuncN::create(0)->execute();
    CCCallFunc* handlerOnly = CCCallFunc::create(9);  // no script engine is installed
    handlerOnly->execute();
    auto* copy = static_cast<CCCallFunc*>(handlerOnly->copy());
    EXPECT_EQ(copy->getScriptHandler(), 0);  // nothing to duplicate the handler with
    copy->release();
}

TEST_F(InstantTest, CallBackClassesShareOneTypeHash) {
    const long expected = ccHashTypeName(typeid(CCCallFunc).name());
    // A non-zero hash keeps the equality checks from passing on two zeros.
    EXPECT_NE(expected, 0);
    EXPECT_EQ(CCCallFuncN::create(0)->getClassTypeInfo(), expected);
    EXPECT_EQ(CCCallFuncND::create(nullptr, nullptr, nullptr)->getClassTypeInfo(), expected);
    EXPECT_EQ(CCCallFuncO::create(nullptr, nullptr, nullptr)->getClassTypeInfo(), expected);
}

class ScriptRecorder : public tarra_test::NullScriptEngine {
public:
    // Adding 100 makes a reallocated handler tell apart from the one it was copied from.
    int reallocateScriptHandler(int handler) override { return handler + 100; }
    void removeScriptHandler(int handler) override { removed.push_back(handler); }
    int executeCallFuncActionEvent(CCCallFunc* action, CCObject* target) override {
        events.push_back({action, target});
        return 0;
    }
    std::vector<int> removed;
    std::vector<std::pair<CCCallFunc*, CCObject*>> events;
};

TEST_F(InstantTest, ScriptHandlersGoThroughTheInstalledEngine) {
    auto* engine = new ScriptRecorder();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);

    CCCallFuncN* withNode = CCCallFuncN::create(7);
    run(withNode);
    CCCallFunc* plain = CCCallFunc::create(5);
    plain->execute();
    frame();
    using Events = std::vector<std::pair<CCCallFunc*, CCObject*>>;
    // plain ran directly before the frame and has no target, so nullptr comes first; withNode ran
    // in the frame with the fixture's node.
    EXPECT_EQ(engine->events, (Events{{plain, nullptr}, {withNode, node}}));

    auto* copy = static_cast<CCCallFunc*>(plain->copy());
    // Handler 5 is copied through reallocateScriptHandler, giving 105.
    EXPECT_EQ(copy->getScriptHandler(), 105);
    copy->release();
    auto* noHandlerCopy = static_cast<CCCallFunc*>(CCCallFunc::create(nullptr, nullptr)->copy());
    EXPECT_EQ(noHandlerCopy->getScriptHandler(), 0);
    noHandlerCopy->release();
    drainPool();
    std::sort(engine->removed.begin(), engine->removed.end());
    // Draining frees the actions, and each with a handler passes it to removeScriptHandler: 5, 7
    // and the copy's 105; handler 0 is never passed. Sorting keeps the check free of release
    // order.
    EXPECT_EQ(engine->removed, (std::vector<int>{5, 7, 105}));

    // Later tests, like the one with handler 9, expect no engine to be installed.
    CCScriptEngineManager::sharedManager()->removeScriptEngine();
}

}  // namespace
