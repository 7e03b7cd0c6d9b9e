// Scenes and layers placement, and the multiplexer that shows one layer at a time.
#include "Recording.h"
#include "director/CCDirector.h"
#include "scene/CCLayerMultiplex.h"
#include "scene/CCScene.h"

using namespace tarra;
using scene_test::EventLog;

namespace {

using RecordingLayer = scene_test::Recording<CCLayer>;

// Plain scene fixture for the checks on scene and layer defaults.
class LayersAndScenes : public scene_test::SceneTest {};

// Both node kinds default to the window size with a centred anchor, but they ignore the anchor for
// positioning. That puts their lower-left corner at the given position, here world (7,9).
TEST_F(LayersAndScenes, SceneAndLayerFillTheWindowFromTheirLowerLeftCorner) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCNode* nodes[] = {CCScene::create(), CCLayer::create()};
    for (CCNode* node : nodes) {
        EXPECT_TRUE(node->getContentSize().equals(win));
        EXPECT_TRUE(node->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
        EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
        node->setPosition(CCPoint(7, 9));
        const CCPoint origin = node->convertToWorldSpace(CCPointZero);
        EXPECT_FLOAT_EQ(origin.x, 7);
        EXPECT_FLOAT_EQ(origin.y, 9);
    }
}

// Calling init again resets the touch and accelerometer flags but keeps the keypad flag set
// earlier.
TEST_F(LayersAndScenes, InitClearsTouchAndAccelerometerButKeepsKeypad) {
    CCLayer* layer = CCLayer::create();
    layer->setTouchEnabled(true);
    layer->setAccelerometerEnabled(true);
    layer->setKeypadEnabled(true);
    ASSERT_TRUE(layer->init());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isAccelerometerEnabled());
    EXPECT_TRUE(layer->isKeypadEnabled());
}

// Builds a multiplexer over three recording layers that share one log. It retains the multiplexer
// and drains the pool, so objects that were only autoreleased are released here. Then it enters
// the multiplexer so that switching produces lifecycle events, and clears the log so each test
// sees only its own events.
class Multiplex : public scene_test::SceneTest {
protected:
    void SetUp() override {
        a = RecordingLayer::make(&log, "a");
        b = RecordingLayer::make(&log, "b");
        c = RecordingLayer::make(&log, "c");
        multiplex = CCLayerMultiplex::create(a, b, c, nullptr);
        ASSERT_NE(multiplex, nullptr);
        multiplex->retain();
        tarra::CCPoolManager::sharedPoolManager()->pop();
        multiplex->onEnter();
        log.clear();
    }
    // The multiplexer exits before its release, so the layer it shows gets its exit calls.
    void TearDown() override {
        multiplex->onExit();
        multiplex->release();
        scene_test::SceneTest::TearDown();
    }
    // Expects exactly one child and returns it. EXPECT rather than ASSERT lets the caller's check
    // run as well.
    CCNode* onlyChild() const {
        EXPECT_EQ(multiplex->getChildrenCount(), 1u);
        return static_cast<CCNode*>(multiplex->getChildren()->objectAtIndex(0));
    }

    EventLog log;
    RecordingLayer *a = nullptr, *b = nullptr, *c = nullptr;
    CCLayerMultiplex* multiplex = nullptr;
};

// Switching from a to c runs the whole exit of a, including cleanup, before c enters. Switching
// back shows a again because the multiplexer's array still holds it.
TEST_F(Multiplex, ShowsOneLayerAndCleansUpTheOneItLeaves) {
    EXPECT_EQ(onlyChild(), a);
    multiplex->switchTo(2);
    EXPECT_EQ(onlyChild(), c);
    EXPECT_EQ(log, (EventLog{"a:exitStart", "a:exit", "a:cleanup", "c:enter", "c:enterDone"}));
    multiplex->switchTo(0);
    EXPECT_EQ(onlyChild(), a) << "the array still holds a";
}

TEST_F(Multiplex, ReleasedSlotAndBadIndexAreRefused) {
    // Our extra reference keeps a readable after the multiplexer gives it up, so its count should
    // fall to exactly this one.
    a->retain();
    multiplex->switchToAndReleaseCurrent(1);
    EXPECT_EQ(onlyChild(), b);
    EXPECT_EQ(a->retainCount(), 1u) << "the multiplexer let go of a";
    a->release();

    // Index 0 is now empty and 9 is out of range, so neither switch changes the shown layer.
    // Releasing the current layer while switching to its own index is refused as well.
    multiplex->switchTo(0);
    EXPECT_EQ(onlyChild(), b) << "the emptied slot shows nothing; b stays";
    multiplex->switchTo(9);
    EXPECT_EQ(onlyChild(), b);
    multiplex->switchToAndReleaseCurrent(1);
    EXPECT_EQ(onlyChild(), b) << "releasing the layer being switched to is refused";
}

// createWithArray shows the first array element, and switchTo(1) replaces it as the only child.
// createWithLayer starts with one layer, and addLayer makes index 1 reachable.
TEST_F(Multiplex, ArrayAndSingleLayerCreators) {
    CCArray* layers = CCArray::create();
    layers->addObject(CCLayer::create());
    layers->addObject(CCLayer::create());
    CCLayerMultiplex* fromArray = CCLayerMultiplex::createWithArray(layers);
    ASSERT_NE(fromArray, nullptr);
    EXPECT_EQ(fromArray->getChildren()->objectAtIndex(0), layers->objectAtIndex(0));
    fromArray->switchTo(1);
    EXPECT_EQ(fromArray->getChildren()->objectAtIndex(0), layers->objectAtIndex(1));

    CCLayer* single = CCLayer::create();
    CCLayerMultiplex* one = CCLayerMultiplex::createWithLayer(single);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getChildrenCount(), 1u);
    one->addLayer(CCLayer::create());
    one->switchTo(1);
    EXPECT_NE(one->getChildren()->objectAtIndex(0), single);

    CCLayer* replacement = CCLayer::create();
    // Initialising again with a new array replaces the shown layer with the new array's first
    // element.
    ASSERT_TRUE(one->initWithArray(CCArray::createWithObject(replacement)));
    EXPECT_EQ(one->getChildrenCount(), 1u) << "initialising again replaces the shown layer";
    EXPECT_EQ(one->getChildren()->objectAtIndex(0), replacement);

    // An empty array makes creation fail. A multiplexer from create() with no layers stays
    // childless even after addLayer and switchTo(0).
    EXPECT_EQ(CCLayerMultiplex::createWithArray(CCArray::create()), nullptr);
    CCLayerMultiplex* empty = CCLayerMultiplex::create();
    ASSERT_NE(empty, nullptr);
    empty->addLayer(CCLayer::create());
    empty->switchTo(0);
    EXPECT_EQ(empty->getChildrenCount(), 0u) << "a multiplexer made without layers takes none";
}

}  // namespace
