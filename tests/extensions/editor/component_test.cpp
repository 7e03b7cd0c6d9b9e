/*
 * Checks the editor's node components: typed reads and defaults of an attribute component, the
 * rule that a node holds one component per name, and how a controller component's touch and keypad
 * switches reach the director's dispatchers. The controller tests drain the autorelease pool and
 * take a baseline retain count, then compare against it to show who still holds the controller.
 * The node's component list adds one reference, and a live keypad registration adds more. Leaving
 * the scene, detaching or destroying the node must drop them again. Input reaches a controller
 * only while its node is in the running scene; switches set at any other time are stored and
 * applied on entry.
 */
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCPoolManager.h"
#include "director/CCDirector.h"
#include "director/CCKeypadDispatcher.h"
#include "director/CCTouchDispatcher.h"
#include "director/CCTouchHandler.h"
#include "editor/CCComAttribute.h"
#include "editor/CCComAudio.h"
#include "editor/CCComController.h"
#include "editor/CCComRender.h"
#include "editor/EditorJsonDictionary.h"
#include "scene/CCNode.h"

namespace {

using namespace tarra::extension;

TEST(CCComAttribute, MissingKeysReadTheirDefaultsAndValuesReadBackTyped) {
    CCComAttribute* attribute = CCComAttribute::create();
    ASSERT_NE(nullptr, attribute);
    EXPECT_STREQ("ComAttribute", attribute->getName());
    // A key never set reads as -1 for ints and floats, false for bools and null for strings, so a
    // stored -1 looks the same as a missing key.
    EXPECT_EQ(-1, attribute->getInt("none"));
    EXPECT_FLOAT_EQ(-1, attribute->getFloat("none"));
    EXPECT_FALSE(attribute->getBool("none"));
    EXPECT_EQ(nullptr, attribute->getCString("none"));

    attribute->setFloat("speed", 1.5f);
    EXPECT_FLOAT_EQ(1.5f, attribute->getFloat("speed"));
    // Reads convert between kinds: the float 1.5 stored under "speed" reads back through getInt as
    // 1.
    EXPECT_EQ(1, attribute->getInt("speed"));
    attribute->setInt("lives", 3);
    attribute->setBool("boss", true);
    attribute->setCString("title", "cave");
    EXPECT_EQ(3, attribute->getInt("lives"));
    EXPECT_TRUE(attribute->getBool("boss"));
    EXPECT_STREQ("cave", attribute->getCString("title"));
    // A string read of a key holding an int gives null, not its digits.
    EXPECT_EQ(nullptr, attribute->getCString("lives"));
    // The values live in the dictionary getDict exposes, keyed by the names given to the setters.
    ASSERT_NE(nullptr, attribute->getDict());
    EXPECT_TRUE(attribute->getDict()->hasItem("title"));
}

class ComponentTest : public widget_test::WidgetTest {};

TEST_F(ComponentTest, RenderComponentsAddTheirNodeOnceAndForgetItOnRemoval) {
    tarra::CCNode* owner = tarra::CCNode::create();
    tarra::CCNode* first = tarra::CCNode::create();
    tarra::CCNode* second = tarra::CCNode::create();
    tarra::CCNode* third = tarra::CCNode::create();
    CCComRender* firstRender = CCComRender::create(first, "CCSprite");
    EXPECT_TRUE(owner->addComponent(firstRender));
    // Components are keyed by name, here the second argument: a second render named "CCSprite" is
    // refused and its node is never attached, while the name "hero" is new and accepted.
    EXPECT_FALSE(owner->addComponent(CCComRender::create(second, "CCSprite")));
    EXPECT_TRUE(owner->addComponent(CCComRender::create(third, "hero")));
    // Adding a render component makes its node a child of the owner.
    EXPECT_EQ(owner, first->getParent());
    EXPECT_EQ(nullptr, second->getParent());
    EXPECT_EQ(owner, third->getParent());
    EXPECT_EQ(first, owner->getComponent("CCSprite")->getNode());

    // Held across the removal so the component can still be queried after the owner releases it.
    firstRender->retain();
    EXPECT_TRUE(owner->removeComponent("CCSprite"));
    // Removal clears the component's node pointer but does not take the node out of the owner's
    // children.
    EXPECT_EQ(nullptr, firstRender->getNode());
    EXPECT_EQ(owner, first->getParent());  // the node stays a child
    firstRender->release();

    // A component without an owner or without a node adds nothing.
    EXPECT_TRUE(owner->addComponent(CCComRender::create(nullptr, "empty")));
    // The two children are first and third: second was refused and the null-node component
    // attached nothing.
    EXPECT_EQ(2u, owner->getChildrenCount());
}

TEST_F(ComponentTest, AudioAndControllerComponentsHaveFixedNames) {
    tarra::CCNode* owner = tarra::CCNode::create();
    CCComAudio* audio = CCComAudio::create();
    // File and loop flag are plain stored values; the component's name stays fixed whatever they
    // hold.
    audio->setFile("theme.ogg");
    audio->setLoop(true);
    EXPECT_STREQ("theme.ogg", audio->getFile());
    EXPECT_TRUE(audio->isLoop());
    EXPECT_TRUE(owner->addComponent(audio));
    // A second audio component is refused because it carries the same fixed name, "Audio".
    EXPECT_FALSE(owner->addComponent(CCComAudio::create()));
    EXPECT_EQ(audio, owner->getComponent("Audio"));

    CCComController* controller = CCComController::create();
    EXPECT_TRUE(owner->addComponent(controller));
    // The controller's fixed name is spelled "Constoller"; every lookup and removal by name must
    // match it exactly.
    EXPECT_EQ(controller, owner->getComponent("Constoller"));
    controller->setEnabled(false);
    EXPECT_FALSE(controller->isEnabled());
}

TEST_F(ComponentTest, InputSwitchesRegisterWithTheDispatchersAndPriorityChangesReRegister) {
    tarra::CCDirector* director = tarra::CCDirector::sharedDirector();
    tarra::CCTouchDispatcher* touches = director->getTouchDispatcher();
    CCComController* controller = CCComController::create();
    tarra::CCNode* owner = tarra::CCNode::create();
    run(owner);
    ASSERT_TRUE(owner->addComponent(controller));
    // Baseline with the owner already in the running scene, before any dispatcher holds the
    // controller.
    const unsigned int references = controller->retainCount();

    // Touch disabled: the priority is only stored.
    controller->setTouchPriority(3);
    EXPECT_EQ(nullptr, touches->findHandler(controller));

    controller->setTouchEnabled(true);  // mode 0: all touches as a set, priority 0
    // Enabling touch registers the controller as its own delegate; findHandler answers that
    // registration.
    tarra::CCTouchHandler* handler = touches->findHandler(controller);
    ASSERT_NE(nullptr, handler);
    EXPECT_NE(nullptr, dynamic_cast<tarra::CCStandardTouchHandler*>(handler));
    // In mode 0 the stored priority 3 is not used: the set-style handler is registered at 0.
    EXPECT_EQ(0, handler->getPriority());

    controller->setTouchMode(1);  // one touch at a time, at the stored priority
    handler = touches->findHandler(controller);
    ASSERT_NE(nullptr, handler);
    EXPECT_NE(nullptr, dynamic_cast<tarra::CCTargetedTouchHandler*>(handler));
    // Changing the mode re-registers as a targeted handler, now at the priority stored while touch
    // was off.
    EXPECT_EQ(3, handler->getPriority());
    // With touch on, a priority change replaces the registration instead of only storing the
    // value.
    controller->setTouchPriority(-7);
    handler = touches->findHandler(controller);
    ASSERT_NE(nullptr, handler);
    EXPECT_EQ(-7, handler->getPriority());

    controller->setKeypadEnabled(true);
    EXPECT_TRUE(controller->isKeypadEnabled());
    // The keypad registration holds a reference of its own on top of the baseline.
    EXPECT_GT(controller->retainCount(), references);
    controller->setTouchEnabled(false);
    controller->setKeypadEnabled(false);
    EXPECT_EQ(nullptr, touches->findHandler(controller));
    EXPECT_FALSE(controller->isKeypadEnabled());
    // The base controller claims every touch it is offered, even with a null touch and event.
    EXPECT_TRUE(controller->ccTouchBegan(nullptr, nullptr));
}

// A controller that counts the touches offered to it.
class CountingController : public CCComController {
public:
    // Built like the library's create functions, init then autorelease; callers retain it to keep
    // it past a pool drain.
    static CountingController* make() {
        auto* controller = new CountingController();
        controller->init();
        controller->autorelease();
        return controller;
    }
    // Counts each touch that begins and claims it.
    bool ccTouchBegan(tarra::CCTouch*, tarra::CCEvent*) override {
        ++touches;
        return true;
    }
    void keyBackClicked() override { ++keys; }
    int touches = 0;
    int keys = 0;
};

// Releases what is waiting in the autorelease pool (touch handlers hold their delegates).
void drainPool() { tarra::CCPoolManager::sharedPoolManager()->getCurrentPool()->clear(); }

TEST_F(ComponentTest, ControllerInputFollowsItsNodeInAndOutOfTheScene) {
    tarra::CCNode* owner = tarra::CCNode::create();
    owner->retain();
    CountingController* controller = CountingController::make();
    controller->retain();
    // Drained first so the baseline holds only the test's own reference, not a pending
    // autorelease.
    drainPool();
    const unsigned int held = controller->retainCount();
    ASSERT_TRUE(owner->addComponent(controller));
    // Mode, priority and switches are all set before the node enters; run then puts the node in
    // the scene and they take effect.
    controller->setTouchMode(1);
    controller->setTouchPriority(-1);
    controller->setTouchEnabled(true);
    controller->setKeypadEnabled(true);
    controller->setAccelerometerEnabled(true);
    run(owner);
    // began and ended feed one touch at (100, 100) through the fixture's dispatcher; the
    // controller counts it once.
    began(100, 100);
    ended(100, 100);
    EXPECT_EQ(1, controller->touches);

    // The node leaves the scene: no touch reaches its controller, no dispatcher holds it.
    scene->removeChild(owner, true);
    began(100, 100);
    ended(100, 100);
    EXPECT_EQ(1, controller->touches);
    // The drain lets the handlers the dispatchers dropped release their hold on the controller.
    drainPool();
    EXPECT_EQ(held + 1, controller->retainCount());  // the node's component list
    // Leaving the scene unregisters without clearing the switches, which is what lets re-entry
    // restore them.
    EXPECT_TRUE(controller->isTouchEnabled());
    EXPECT_TRUE(controller->isKeypadEnabled());

    // Back in the scene it takes touches again, with the switches it had.
    scene->addChild(owner);
    began(100, 100);
    ended(100, 100);
    EXPECT_EQ(2, controller->touches);
    // Re-registered at the priority -1 set before the first entry, not the default.
    ASSERT_NE(nullptr, dispatcher->findHandler(controller));
    EXPECT_EQ(-1, dispatcher->findHandler(controller)->getPriority());

    // Detached from its node, the controller is the test's alone.
    EXPECT_TRUE(owner->removeComponent("Constoller"));
    began(100, 100);
    ended(100, 100);
    EXPECT_EQ(2, controller->touches);
    drainPool();
    // Back to the baseline: neither the component list nor a dispatcher holds it now.
    EXPECT_EQ(held, controller->retainCount());
    scene->removeChild(owner, true);
    owner->release();
    controller->release();
}

// Switches set on a controller that is not on a node in the running scene are only stored: a
// controller alone, or on a node that never entered, is offered nothing until the node enters.
TEST_F(ComponentTest, ControllerTakesNoInputBeforeItsNodeEntersTheScene) {
    // Back clicks are sent straight to the keypad dispatcher; one reaching the controller would
    // raise its keys count.
    tarra::CCKeypadDispatcher* keypad = tarra::CCDirector::sharedDirector()->getKeypadDispatcher();
    CountingController* controller = CountingController::make();
    controller->retain();
    drainPool();
    // Baseline after the drain: the test's reference alone.
    const unsigned int held = controller->retainCount();
    controller->setTouchMode(1);
    controller->setTouchEnabled(true);
    controller->setKeypadEnabled(true);
    // Switches on a controller that has no owner register nothing.
    EXPECT_EQ(nullptr, dispatcher->findHandler(controller));
    keypad->dispatchKeypadMessage(tarra::kTypeBackClicked);
    EXPECT_EQ(0, controller->keys);

    tarra::CCNode* owner = tarra::CCNode::create();
    owner->retain();
    // Both orders must end the same way: switches turned on before addComponent or only
    // afterwards, the owner has not entered the scene, so nothing registers.
    for (bool switchesFirst : {true, false}) {
        SCOPED_TRACE(switchesFirst ? "switches before attaching" : "switches after attaching");
        if (!switchesFirst) {
            controller->setTouchEnabled(false);
            controller->setKeypadEnabled(false);
        }
        ASSERT_TRUE(owner->addComponent(controller));
        controller->setTouchEnabled(true);
        controller->setKeypadEnabled(true);
        began(100, 100);
        ended(100, 100);
        EXPECT_EQ(0, controller->touches);
        EXPECT_EQ(nullptr, dispatcher->findHandler(controller));
        keypad->dispatchKeypadMessage(tarra::kTypeBackClicked);
        EXPECT_EQ(0, controller->keys);
        drainPool();
        EXPECT_EQ(held + 1, controller->retainCount());  // the node's component list alone
        // Detached at the end of each pass so the next addComponent is not refused as a duplicate
        // name.
        EXPECT_TRUE(owner->removeComponent("Constoller"));
    }

    // Once the node enters, the switches take effect.
    ASSERT_TRUE(owner->addComponent(controller));
    // run puts the owner in the running scene; only now do the stored switches register.
    run(owner);
    began(100, 100);
    ended(100, 100);
    EXPECT_EQ(1, controller->touches);
    keypad->dispatchKeypadMessage(tarra::kTypeBackClicked);
    EXPECT_EQ(1, controller->keys);

    // Moved to a node outside the scene, it takes no input again.
    tarra::CCNode* other = tarra::CCNode::create();
    // The second node has no "Constoller" yet, so adding succeeds; the controller now sits in both
    // nodes' lists until the two removals below, and being on a node outside the scene leaves it
    // unregistered.
    ASSERT_TRUE(other->addComponent(controller));
    EXPECT_EQ(nullptr, dispatcher->findHandler(controller));
    other->removeComponent("Constoller");
    owner->removeComponent("Constoller");
    scene->removeChild(owner, true);
    owner->release();
    controller->release();
}

TEST_F(ComponentTest, ControllerOfADestroyedNodeIsTheTestsAlone) {
    tarra::CCNode* owner = tarra::CCNode::create();
    run(owner);
    CountingController* controller = CountingController::make();
    controller->retain();
    drainPool();
    const unsigned int held = controller->retainCount();
    // The node is in the running scene, so the switches turned on next register at once.
    owner->addComponent(controller);
    controller->setTouchEnabled(true);
    controller->setKeypadEnabled(true);
    // Removal with cleanup leaves the autorelease pool holding the node's last reference, so the
    // next drain destroys it.
    scene->removeChild(owner, true);
    drainPool();  // the node goes
    // Destroying the node released its component list's reference and the dispatchers'
    // registrations.
    EXPECT_EQ(held, controller->retainCount());
    // The node's destruction also cleared the controller's back pointer to it.
    EXPECT_EQ(nullptr, controller->getOwner());
    EXPECT_EQ(nullptr, dispatcher->findHandler(controller));
    controller->release();
}

}  // namespace
