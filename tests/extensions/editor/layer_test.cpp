// UI layer and input manager: which widget takes a touch, how the touch is followed to its end,
// and the layer's claim, visibility and lifecycle.
#include <gtest/gtest.h>

#include "GuiTest.h"
#include "director/CCTouch.h"
#include "editor/UIInputManager.h"
#include "editor/UILayer.h"
#include "editor/UIRootWidget.h"

namespace gui_test {
namespace {

// Fixture that gives each test a running layer and moves the backstop delegate to priority 10 so
// that it is asked only after the layer. As a result, "backstop:began" shows up in the log only
// when the layer declines a touch.
class LayerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        layer = UILayer::create();
        run(layer);
        // The backstop goes behind the layer, which registers at priority 0 as well.
        dispatcher->removeDelegate(backstop);
        // The third argument makes the backstop swallow any touch it claims. Each test's log
        // therefore holds only the touches that got past the layer.
        dispatcher->addTargetedDelegate(backstop, 10, true);
    }

    // A touch-enabled widget whose touch events land in the recorder.
    UIWidget* touchable(float w, float h, CCPoint position, TouchRecorder* recorder,
                        UIWidget* parent = nullptr) {
        // The widget is registered with the recorder before it is attached. It goes under the
        // given parent, or under the layer's root when no parent is passed.
        UIWidget* widget = sizedWidget(w, h, position);
        widget->setTouchEnabled(true);
        recorder->watch(widget);
        if (parent) {
            parent->addChild(widget);
        } else {
            layer->addWidget(widget);
        }
        return widget;
    }

    using Events = std::vector<std::string>;
    UILayer* layer = nullptr;
};

// The two 100 x 100 widgets overlap between x 190 and 250. The hits below show that each widget
// reaches 50 either side of its position.
TEST_F(LayerTest, LaterSiblingsCoverEarlierOnesAndChildrenCoverParents) {
    TouchRecorder under, over, panelEvents, buttonEvents;
    touchable(100, 100, CCPoint(200, 200), &under);
    touchable(100, 100, CCPoint(240, 200), &over);
    // The point x 220 lies inside both widgets. Only the later sibling, over, receives the touch,
    // and under gets nothing.
    began(220, 200);
    ended(220, 200);
    EXPECT_TRUE(under.events.empty());
    EXPECT_EQ(over.events, (Events{"began", "ended"}));
    // The point x 160 lies inside under only, so this time under takes the whole touch.
    began(160, 200);
    ended(160, 200);
    EXPECT_EQ(under.events, (Events{"began", "ended"}));

    UIWidget* panel = touchable(200, 200, CCPoint(700, 300), &panelEvents);
    // A plain widget's render node has no content size, so its children are placed from its
    // position point, the panel's centre here.
    touchable(40, 40, CCPoint(0, 0), &buttonEvents, panel);
    // The panel's centre is inside both the panel and its 40 x 40 button. The child is asked
    // before its parent, so only the button records the touch.
    began(700, 300);
    ended(700, 300);
    EXPECT_EQ(buttonEvents.events, (Events{"began", "ended"}));
    EXPECT_TRUE(panelEvents.events.empty());
    // The point (650, 250) lies inside the 200 x 200 panel (600..800, 200..400) but outside the
    // button (680..720, 280..320), so the panel takes it.
    began(650, 250);
    ended(650, 250);
    EXPECT_EQ(panelEvents.events, (Events{"began", "ended"}));
    // Every touch in this test was claimed by the layer, so the backstop never logged anything.
    EXPECT_EQ(log, menu_test::Log{});
}

// Both widgets cover the same square, and top is the later sibling. Each step changes one flag on
// top and checks which recorder receives the touch.
TEST_F(LayerTest, UntouchableAndDisabledWidgetsLetTheTouchThroughButInvisibleOnesDoNot) {
    TouchRecorder below, above;
    touchable(100, 100, CCPoint(300, 300), &below);
    UIWidget* top = touchable(100, 100, CCPoint(300, 300), &above);
    top->setTouchEnabled(false);
    began(300, 300);
    ended(300, 300);
    // With touch disabled, top is skipped and below receives both began and ended.
    EXPECT_EQ(below.events.size(), 2u);

    top->setTouchEnabled(true);
    top->setVisible(false);
    began(300, 300);
    ended(300, 300);
    // Being invisible does not stop top from taking the touch once touch is enabled again.
    EXPECT_EQ(above.events, (Events{"began", "ended"}));

    top->setEnabled(false);
    began(300, 300);
    ended(300, 300);
    // A disabled top is passed over. Its count stays at 2 while below's reaches 4.
    EXPECT_EQ(above.events.size(), 2u);
    EXPECT_EQ(below.events.size(), 4u);
}

// The point (900, 500) is far from the only widget. The layer declines the touch, the backstop
// receives it, and the input manager keeps no selected widget.
TEST_F(LayerTest, ATouchOnNoWidgetIsNotClaimed) {
    TouchRecorder recorder;
    touchable(50, 50, CCPoint(100, 100), &recorder);
    began(900, 500);
    EXPECT_EQ(log, menu_test::Log{"backstop:began"});
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(layer->getInputManager()->getSelectedWidgets()->count(), 0u);
}

// The clip layout covers 100 x 100 from (100, 100). Its child is far larger than the clip, so some
// points hit the child but lie outside the clipped rectangle.
TEST_F(LayerTest, HitsOutsideAClippingAncestorDoNotCount) {
    TouchRecorder recorder, panelEvents;
    UILayout* clip = UILayout::create();
    clip->setSize(CCSize(100, 100));
    clip->setPosition(CCPoint(100, 100));
    clip->setClippingEnabled(true);
    layer->addWidget(clip);
    // A child reaching far outside the clipped rectangle.
    touchable(300, 300, CCPoint(150, 150), &recorder, clip);
    // The point (350, 350) is inside the child but outside the clip. The layer does not claim it,
    // and the backstop receives it instead.
    began(350, 350);
    EXPECT_EQ(log, menu_test::Log{"backstop:began"});
    began(150, 150);
    ended(150, 150);
    EXPECT_EQ(recorder.events, (Events{"began", "ended"}));
    // With clipping off, the same point reaches the child, which adds a second began/ended pair.
    clip->setClippingEnabled(false);
    began(350, 350);
    ended(350, 350);
    EXPECT_EQ(recorder.events.size(), 4u);
}

// After began, the moves are delivered to the same widget even at (600, 600), which is outside it.
// The selected list is empty again once the touch ends.
TEST_F(LayerTest, MovesFollowTheTouchAndTheListSurvivesAWidgetRemovedOnTheWay) {
    TouchRecorder recorder;
    UIWidget* widget = touchable(100, 100, CCPoint(300, 300), &recorder);
    began(300, 300);
    moved(600, 600);
    moved(310, 310);
    // Removed from the tree while its touch is on: the input manager keeps it alive to the end.
    layer->removeWidget(widget);
    ended(310, 310);
    EXPECT_EQ(recorder.events, (Events{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(layer->getInputManager()->getSelectedWidgets()->count(), 0u);

    TouchRecorder other;
    touchable(100, 100, CCPoint(300, 300), &other);
    began(300, 300);
    // A cancelled touch reaches the widget recorded as "canceled". The selected list has already
    // been emptied by the previous ended.
    cancelled(300, 300);
    EXPECT_EQ(other.events, (Events{"began", "canceled"}));
}

// The root takes the full 1136 x 640 size. Its container node is a child of the layer, and the
// input manager points at the same root.
TEST_F(LayerTest, RootEntersAndExitsWithTheLayerAndSearchesFindWidgets) {
    UIRootWidget* root = layer->getRootWidget();
    EXPECT_STREQ(root->getDescription(), "RootWidget");
    EXPECT_GEOM_EQ(root->getSize(), CCSize(1136, 640));
    EXPECT_EQ(root->getContainerNode()->getParent(), layer);
    EXPECT_EQ(layer->getInputManager()->getRootWidget(), root);

    UIWidget* child = UIWidget::create();
    child->setPositionType(POSITION_PERCENT);
    child->setPositionPercent(CCPoint(0.5f, 0.5f));
    child->setTag(12);
    child->setName("centre");
    layer->addWidget(child);  // the root is running: the child enters and places itself at once
    // A percent position of 0.5 of the root's 1136 x 640 gives (568, 320).
    EXPECT_GEOM_EQ(child->getPosition(), CCPoint(568, 320));
    EXPECT_EQ(layer->getWidgetByTag(12), child);
    EXPECT_EQ(layer->getWidgetByName("centre"), child);
    // The root carries no linear layout parameter.
    EXPECT_EQ(root->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);

    // Hiding the layer is passed on to both the root widget and its container node.
    layer->setVisible(false);
    EXPECT_FALSE(root->isVisible());
    EXPECT_FALSE(root->getContainerNode()->isVisible());

    // clear leaves the root with no children.
    layer->clear();
    EXPECT_EQ(root->getChildren()->count(), 0u);
    EXPECT_EQ(getTarraGUIVersion(), std::string("TarraGUI v1.0.0.0"));
}

// dispose detaches the layer from its parent. The retain keeps the object alive for the checks
// that follow, and the release at the end balances it.
TEST_F(LayerTest, ALayerOutOfTheSceneTakesNoTouches) {
    TouchRecorder recorder;
    touchable(100, 100, CCPoint(300, 300), &recorder);
    layer->retain();
    layer->dispose();
    EXPECT_EQ(layer->getParent(), nullptr);
    // The widget still sits under the point, but the detached layer takes no touch, so the
    // backstop receives it.
    began(300, 300);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(log, menu_test::Log{"backstop:began"});
    layer->release();
}

}  // namespace
}  // namespace gui_test
