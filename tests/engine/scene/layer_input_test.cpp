// Layers register with the director's touch and keypad dispatchers while they run: when, how, and
// in which order relative to their children.
#include "Recording.h"
#include "director/CCDirector.h"
#include "director/CCKeypadDispatcher.h"
#include "director/CCTouch.h"
#include "director/CCTouchDispatcher.h"
#include "director/CCTouchHandler.h"
#include "scene/CCLayer.h"

using namespace tarra;

namespace {

// Shorthand for the director's touch dispatcher, used by both the probe and the tests.
CCTouchDispatcher* touches() { return CCDirector::sharedDirector()->getTouchDispatcher(); }

// A layer that counts its touch registrations and back-key presses. make follows the create
// pattern: init, then autorelease, so the pool owns it.
class CountingLayer : public CCLayer {
public:
    static CountingLayer* make() {
        auto* layer = new CountingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Counts first and then forwards, so the real registration still happens.
    void registerWithTouchDispatcher() override {
        ++registrations;
        CCLayer::registerWithTouchDispatcher();
    }
    void keyBackClicked() override { ++backKeys; }
    int registrations = 0;
    int backKeys = 0;
};

// Records whether its parent layer already had a touch handler when it entered.
class HandlerProbe : public CCNode {
public:
    // Looks up the parent's handler before CCNode::onEnter runs, which records the dispatcher
    // state at the moment the parent entered its children. The cast assumes the parent is a
    // CCLayer.
    void onEnter() override {
        parentRegistered = touches()->findHandler(static_cast<CCLayer*>(getParent())) != nullptr;
        CCNode::onEnter();
    }
    bool parentRegistered = false;
};

class LayerInput : public scene_test::SceneTest {};

// Enabling touch on a stopped layer only sets a flag. onEnter then registers a standard handler at
// priority 0, ignoring the 50 that was set. Switching to one-by-one mode while running
// re-registers a targeted handler at 50 that swallows touches.
TEST_F(LayerInput, ModeDecidesHandlerKindAndPriority) {
    CountingLayer* layer = CountingLayer::make();
    layer->setTouchPriority(50);
    layer->setTouchEnabled(true);
    EXPECT_EQ(touches()->findHandler(layer), nullptr) << "not running: the flag only";

    layer->onEnter();
    CCTouchHandler* handler = touches()->findHandler(layer);
    ASSERT_NE(handler, nullptr);
    EXPECT_NE(dynamic_cast<CCStandardTouchHandler*>(handler), nullptr);
    EXPECT_EQ(handler->getPriority(), 0) << "mode 0 ignores the layer's priority";

    layer->setTouchMode(kCCTouchesOneByOne);
    handler = touches()->findHandler(layer);
    auto* targeted = dynamic_cast<CCTargetedTouchHandler*>(handler);
    ASSERT_NE(targeted, nullptr);
    EXPECT_EQ(targeted->getPriority(), 50);
    EXPECT_TRUE(targeted->isSwallowsTouches());

    // Setting the mode and priority to values they already hold must not call
    // registerWithTouchDispatcher again. A new priority, -3, re-registers exactly once.
    const int before = layer->registrations;
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchPriority(50);
    EXPECT_EQ(layer->registrations, before) << "unchanged values do not re-register";
    layer->setTouchPriority(-3);
    EXPECT_EQ(layer->registrations, before + 1);
    EXPECT_EQ(touches()->findHandler(layer)->getPriority(), -3);

    layer->onExit();
    EXPECT_EQ(touches()->findHandler(layer), nullptr);
}

// Because the probe saw its parent already registered, the layer's handler must be added before
// its children's onEnter runs.
TEST_F(LayerInput, TouchRegistrationPrecedesTheChildrenEntering) {
    CCLayer* layer = CCLayer::create();
    auto* probe = new HandlerProbe();
    layer->addChild(probe);
    // Drops the creator's reference after addChild. The probe is still read later, so this relies
    // on the layer's reference keeping it alive.
    probe->release();
    layer->setTouchEnabled(true);
    layer->onEnter();
    EXPECT_TRUE(probe->parentRegistered);
    layer->onExit();
}

// While running, enabling touch registers at once and disabling removes the handler at once.
TEST_F(LayerInput, DisablingWhileRunningUnregisters) {
    CCLayer* layer = CCLayer::create();
    layer->onEnter();
    layer->setTouchEnabled(true);
    EXPECT_NE(touches()->findHandler(layer), nullptr);
    layer->setTouchEnabled(false);
    EXPECT_EQ(touches()->findHandler(layer), nullptr);
    layer->onExit();
}

// The default one-by-one began handler claims the touch, even with a null event.
TEST_F(LayerInput, OneByOneLayerClaimsEveryTouchByDefault) {
    CCLayer* layer = CCLayer::create();
    auto* touch = new CCTouch();
    EXPECT_TRUE(layer->ccTouchBegan(touch, nullptr));
    touch->release();
}

// The keypad flag alone delivers nothing. Back keys reach the layer only between onEnter and
// onExit, so the count stays at 1 after exit.
TEST_F(LayerInput, KeypadDelegateOnlyWhileRunning) {
    CountingLayer* layer = CountingLayer::make();
    CCKeypadDispatcher* keypad = CCDirector::sharedDirector()->getKeypadDispatcher();
    layer->setKeypadEnabled(true);
    keypad->dispatchKeypadMessage(kTypeBackClicked);
    EXPECT_EQ(layer->backKeys, 0);

    layer->onEnter();
    keypad->dispatchKeypadMessage(kTypeBackClicked);
    EXPECT_EQ(layer->backKeys, 1);

    layer->onExit();
    keypad->dispatchKeypadMessage(kTypeBackClicked);
    EXPECT_EQ(layer->backKeys, 1);
}

}  // namespace
