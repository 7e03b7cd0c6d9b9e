// Widget core: child order and render nodes, sizes and positions as fractions of the parent,
// hit testing, looks, touch sequences, enabling, updates and cloning.
#include <gtest/gtest.h>

#include "GuiTest.h"
#include "base/CCString.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "editor/GUIRenderer.h"
#include "scene/CCNode.h"

namespace gui_test {
namespace {

using WidgetTest = GuiTest;

// Z-orders 1, 0, 1, -1 must come out as kids[3], kids[1], kids[0], kids[2]. Equal orders keep
// their insertion order, so kids[0] stays ahead of kids[2]. Each child's render node must carry
// the widget's z-order and hang under the parent's render node.
TEST_F(WidgetTest, ChildrenStaySortedByZOrderAndTheirNodesCarryIt) {
    UIWidget* parent = UIWidget::create();
    UIWidget* kids[4];
    const int orders[4] = {1, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        kids[i] = UIWidget::create();
        kids[i]->setZOrder(orders[i]);
        ASSERT_TRUE(parent->addChild(kids[i]));
    }
    // Trace: -1 goes first (kids[3]), then 0 (kids[1]), then the two 1s in the order they were
    // added.
    const UIWidget* expected[4] = {kids[3], kids[1], kids[0], kids[2]};
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(childAt(parent, i), expected[i]) << i;
        EXPECT_EQ(childAt(parent, i)->getContainerNode()->getZOrder(), childAt(parent, i)->getZOrder());
        EXPECT_EQ(childAt(parent, i)->getContainerNode()->getParent(), parent->getContainerNode());
    }

    // Raising the first child re-sorts both the widget array and the sibling nodes.
    kids[3]->setZOrder(5);
    // With order 5 the widget is now last at index 3, and its node is re-ordered along with it.
    EXPECT_EQ(childAt(parent, 3), kids[3]);
    EXPECT_EQ(kids[3]->getContainerNode()->getZOrder(), 5);
    // The render node list is sorted explicitly before it is checked, so the check does not depend
    // on when the node sorts itself.
    parent->getContainerNode()->sortAllChildren();
    EXPECT_EQ(parent->getContainerNode()->getChildren()->lastObject(), kids[3]->getContainerNode());
}

// Each refused call must return false and leave the tree unchanged. These are a null child, a
// child added twice, a child owned by another parent, and removal of a non-child or of null.
TEST_F(WidgetTest, AddAndRemoveRefuseWhatTheyCannotDo) {
    UIWidget* parent = UIWidget::create();
    UIWidget* other = UIWidget::create();
    UIWidget* child = UIWidget::create();
    EXPECT_FALSE(parent->addChild(nullptr));
    EXPECT_TRUE(parent->addChild(child));
    EXPECT_FALSE(parent->addChild(child));
    // A widget under another parent is refused: its render node can hang under one node only.
    EXPECT_FALSE(other->addChild(child));
    // After the refused add, the child and its render node must still be under the first parent.
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getContainerNode()->getParent(), parent->getContainerNode());
    EXPECT_FALSE(other->removeChild(child));
    EXPECT_FALSE(parent->removeChild(nullptr));

    // The extra retain keeps the child alive once the parent lets go. Comparing against held - 1
    // shows that removal drops exactly one reference.
    child->retain();
    const unsigned int held = child->retainCount();
    EXPECT_TRUE(parent->removeChild(child));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getContainerNode()->getParent(), nullptr);
    EXPECT_EQ(child->retainCount(), held - 1);
    // Once detached, the child may join a different parent.
    EXPECT_TRUE(other->addChild(child));
    // Balances the retain above, leaving other as an owner.
    child->release();

    UIWidget* empty = UIWidget::create();
    // removeAllChildren on a widget with no children must do nothing.
    empty->removeAllChildren();
    EXPECT_EQ(empty->getChildren()->count(), 0u);
    other->removeAllChildren();
    EXPECT_EQ(other->getChildren()->count(), 0u);
}

// Both searches look at the widget itself before its children, and they go depth first. So a1,
// under the first-added child a, wins over its shallower sibling b with the same tag and name.
TEST_F(WidgetTest, SearchesByTagAndNameAreDepthFirstFromTheWidgetItself) {
    UIWidget* root = UIWidget::create();
    UIWidget* a = UIWidget::create();
    UIWidget* a1 = UIWidget::create();
    UIWidget* b = UIWidget::create();
    root->addChild(a);
    a->addChild(a1);
    root->addChild(b);
    root->setTag(7);
    a1->setTag(3);
    b->setTag(3);
    a1->setName("x");
    b->setName("x");
    EXPECT_EQ(root->getChildByTag(7), root);
    EXPECT_EQ(root->getChildByTag(3), a1);
    EXPECT_EQ(root->getChildByName("x"), a1);
    // root was never named, yet it answers to "default", so the search returns root itself.
    EXPECT_EQ(root->getChildByName("default"), root);
    EXPECT_EQ(root->getChildByTag(99), nullptr);
    EXPECT_EQ(root->getChildByName("none"), nullptr);
}

// The parent is 200x100. fixed turns off ignoreSize so that its custom size takes effect, while
// natural keeps the default.
TEST_F(WidgetTest, SizePercentFollowsTheRunningParent) {
    UIWidget* parent = sizedWidget(200, 100);
    UIWidget* fixed = UIWidget::create();
    UIWidget* natural = UIWidget::create();
    fixed->setIgnoreSize(false);
    parent->addChild(fixed);
    parent->addChild(natural);

    // Not running yet: the percent is kept as it was.
    fixed->setSize(CCSize(50, 50));
    // The percent is not computed while the parent is not running.
    EXPECT_EQ(fixed->getSizePercent().x, 0.0f);
    parent->onEnter();
    // On enter the percent is taken from the parent: 50/200 = 0.25 across and 50/100 = 0.5 up.
    EXPECT_FLOAT_EQ(fixed->getSizePercent().x, 0.25f);
    EXPECT_FLOAT_EQ(fixed->getSizePercent().y, 0.5f);

    fixed->setSizePercent(CCPoint(0.5f, 0.25f));
    // Trace: 0.5 * 200 = 100 and 0.25 * 100 = 25.
    EXPECT_GEOM_EQ(fixed->getSize(), CCSize(100, 25));
    EXPECT_GEOM_EQ(fixed->getCustomSize(), CCSize(100, 25));

    const CCSize before = natural->getSize();
    // A widget that ignores its custom size keeps its natural size. The custom size still records
    // 100x25 for when ignoring is turned off.
    natural->setSizePercent(CCPoint(0.5f, 0.25f));
    EXPECT_GEOM_EQ(natural->getSize(), before);
    EXPECT_GEOM_EQ(natural->getCustomSize(), CCSize(100, 25));

    // Percent sizing is applied on the next size pass.
    fixed->setSizeType(SIZE_PERCENT);
    parent->setSize(CCSize(400, 200));
    fixed->updateSizeAndPosition();
    // Trace with the new parent size: 0.5 * 400 = 200 and 0.25 * 200 = 50.
    EXPECT_GEOM_EQ(fixed->getSize(), CCSize(200, 50));
    parent->onExit();
}

// A zero-width parent must give a zero percent across instead of dividing by zero. The height
// still counts for size: 40/100 = 0.4.
TEST_F(WidgetTest, ParentWithoutWidthGivesZeroPercentsInsteadOfDividing) {
    UIWidget* parent = sizedWidget(0, 100);
    UIWidget* child = sizedWidget(30, 40, CCPoint(10, 20));
    parent->addChild(child);
    parent->onEnter();
    EXPECT_GEOM_EQ(child->getSizePercent(), CCPoint(0.0f, 0.4f));
    // The position percent is zero on both axes, not just across, even though the height is 100.
    EXPECT_GEOM_EQ(child->getPositionPercent(), CCPoint());
    child->setPosition(CCPoint(5, 5));
    EXPECT_GEOM_EQ(child->getPositionPercent(), CCPoint());
    child->setSize(CCSize(10, 10));
    // After the resize, the percent across stays 0 and the one up becomes 10/100 = 0.1.
    EXPECT_GEOM_EQ(child->getSizePercent(), CCPoint(0.0f, 0.1f));
    parent->onExit();
}

// Each case starts with position (20,10) and percent (0.5,0.25) in a 200x100 parent. With
// POSITION_PERCENT, entering moves the child to 0.5*200 = 100, 0.25*100 = 25. With
// POSITION_ABSOLUTE the position is kept and the percent is recomputed as 20/200 = 0.1 and 10/100
// = 0.1.
TEST_F(WidgetTest, PositionPercentBeforeEnterCountsOnlyForPercentPositions) {
    struct Case {
        PositionType type;
        CCPoint position;
        CCPoint percent;
    };
    const Case cases[] = {
        {POSITION_PERCENT, CCPoint(100, 25), CCPoint(0.5f, 0.25f)},
        {POSITION_ABSOLUTE, CCPoint(20, 10), CCPoint(0.1f, 0.1f)},
    };
    for (const Case& c : cases) {
        UIWidget* parent = sizedWidget(200, 100);
        UIWidget* child = UIWidget::create();
        child->setPosition(CCPoint(20, 10));
        child->setPositionPercent(CCPoint(0.5f, 0.25f));
        child->setPositionType(c.type);
        // Setting a percent or a type before the widget has a running parent must not move it.
        EXPECT_GEOM_EQ(child->getPosition(), CCPoint(20, 10));
        parent->addChild(child);
        parent->onEnter();
        EXPECT_GEOM_EQ(child->getPosition(), c.position);
        EXPECT_GEOM_EQ(child->getPositionPercent(), c.percent);
        parent->onExit();
    }

    // Once running, position and percent follow each other in both directions, here without a
    // percent position type.
    UIWidget* parent = sizedWidget(200, 100);
    UIWidget* child = UIWidget::create();
    parent->addChild(child);
    parent->onEnter();
    child->setPosition(CCPoint(50, 50));
    // Trace: 50/200 = 0.25 and 50/100 = 0.5.
    EXPECT_GEOM_EQ(child->getPositionPercent(), CCPoint(0.25f, 0.5f));
    child->setPositionPercent(CCPoint(1.0f, 1.0f));
    EXPECT_GEOM_EQ(child->getPosition(), CCPoint(200, 100));
    parent->onExit();
}

// With the default centred anchor, the 100x40 widget at (300,200) spans 250..350 across and
// 180..220 up, edges included. 249 is left of it, 220.5 is above it, and (351,179) is outside on
// both axes.
TEST_F(WidgetTest, HitTestIncludesTheEdgesAndEdgesInParentFollowTheAnchor) {
    UIWidget* widget = sizedWidget(100, 40, CCPoint(300, 200));
    struct Case {
        CCPoint point;
        bool hit;
    };
    const Case cases[] = {
        {CCPoint(300, 200), true},  {CCPoint(250, 180), true},     {CCPoint(350, 220), true},
        {CCPoint(249, 200), false}, {CCPoint(300, 220.5f), false}, {CCPoint(351, 179), false},
    };
    for (const Case& c : cases) EXPECT_EQ(widget->hitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
    EXPECT_FLOAT_EQ(widget->getLeftInParent(), 250);
    EXPECT_FLOAT_EQ(widget->getRightInParent(), 350);
    EXPECT_FLOAT_EQ(widget->getBottomInParent(), 180);
    EXPECT_FLOAT_EQ(widget->getTopInParent(), 220);
    // A (0,0) anchor moves the span to 300..400 and 200..240. So (399,239) is inside, while
    // (299,239) is one unit left of it.
    widget->setAnchorPoint(CCPoint(0, 0));
    EXPECT_TRUE(widget->hitTest(CCPoint(399, 239)));
    EXPECT_FALSE(widget->hitTest(CCPoint(299, 239)));
}

// The widget spans 50..150 on both axes. A touch that ends outside, at (500,500), reports
// canceled. One that moves back in to (110,110) before ending reports ended. With no moves, the
// touch ends where it began.
TEST_F(WidgetTest, TouchSequencesEndOrCancelByTheLastMove) {
    struct Case {
        std::vector<CCPoint> moves;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {{CCPoint(500, 500)}, {"began", "moved", "canceled"}},
        {{CCPoint(500, 500), CCPoint(110, 110)}, {"began", "moved", "moved", "ended"}},
        {{}, {"began", "ended"}},
    };
    for (const Case& c : cases) {
        ProbeWidget* widget = sizedWidget<ProbeWidget>(100, 100, CCPoint(100, 100));
        TouchRecorder recorder;
        recorder.watch(widget);
        widget->onTouchBegan(CCPoint(100, 100));
        EXPECT_TRUE(widget->isFocused());
        // Taking focus on touch began runs the pressed look once.
        EXPECT_EQ(widget->pressedCount, 1);
        for (const CCPoint& p : c.moves) widget->onTouchMoved(p);
        // The end point is the last move, or the start point when there were no moves.
        widget->onTouchEnded(c.moves.empty() ? CCPoint(100, 100) : c.moves.back());
        EXPECT_FALSE(widget->isFocused());
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_EQ(recorder.lastSender, widget);
    }

    // Two recorders watch the same widget, and only the second receives events. The later watch
    // replaces the earlier one, so a widget has a single listener.
    ProbeWidget* widget = sizedWidget<ProbeWidget>(100, 100);
    TouchRecorder first, second;
    first.watch(widget);
    second.watch(widget);
    widget->onTouchBegan(CCPoint());
    widget->onTouchCancelled(CCPoint());
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events, (std::vector<std::string>{"began", "canceled"}));
}

// Reports every handleChildTouch that reaches it.
class TouchWatcher : public UIWidget {
public:
    static TouchWatcher* create() { return tarra::ccCreateInitialised<TouchWatcher>(); }
    void handleChildTouch(int state, UIWidget* sender, const CCPoint& point) override {
        states.push_back(state);
        senders.push_back(sender);
    }
    // Touch states as received. The test below shows 0 for began, 1 for moved and 2 for ended.
    std::vector<int> states;
    std::vector<UIWidget*> senders;
};

// The leaf's touches pass through middle, a plain widget, to top. Each report names the leaf as
// sender.
TEST_F(WidgetTest, ChildTouchesAreReportedUpTheTree) {
    TouchWatcher* top = TouchWatcher::create();
    UIWidget* middle = UIWidget::create();
    UIWidget* leaf = sizedWidget(10, 10);
    top->addChild(middle);
    middle->addChild(leaf);
    leaf->onTouchBegan(CCPoint());
    leaf->onTouchMoved(CCPoint(1, 1));
    leaf->onTouchEnded(CCPoint(1, 1));
    leaf->onTouchCancelled(CCPoint(1, 1));
    // The cancel after the end adds no fourth state.
    EXPECT_EQ(top->states, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(top->senders, (std::vector<UIWidget*>{leaf, leaf, leaf}));
    EXPECT_GEOM_EQ(leaf->getTouchStartPos(), CCPoint());
    EXPECT_GEOM_EQ(leaf->getTouchEndPos(), CCPoint(1, 1));
}

// Each counter counts one run of a look hook on the probe.
TEST_F(WidgetTest, LooksRunTheirHooks) {
    ProbeWidget* widget = ProbeWidget::create();
    EXPECT_EQ(widget->normalCount, 1);  // init brightens
    // setBright(true) reruns the normal hook even though the widget is already bright.
    widget->setBright(true);
    EXPECT_EQ(widget->normalCount, 2);
    widget->setFocused(true);
    EXPECT_EQ(widget->pressedCount, 1);
    // Focusing twice runs the pressed hook once.
    widget->setFocused(true);
    EXPECT_EQ(widget->pressedCount, 1);
    widget->setBright(false);
    EXPECT_EQ(widget->disabledCount, 1);
    widget->setFocused(false);
    // Unfocusing a widget that is not bright shows the disabled look again, not the normal one.
    EXPECT_EQ(widget->disabledCount, 2);
    EXPECT_EQ(widget->normalCount, 2);
    // Disabled looks leave the style alone: it is still highlighted.
    widget->setBrightStyle(BRIGHT_HIGHLIGHT);
    EXPECT_EQ(widget->pressedCount, 1);
    // setBrightStyle runs its hook even while the widget is not bright, but only when the style
    // actually changes. The repeated HIGHLIGHT below therefore counts once.
    widget->setBrightStyle(BRIGHT_NORMAL);
    EXPECT_EQ(widget->normalCount, 3);
    widget->setBrightStyle(BRIGHT_HIGHLIGHT);
    widget->setBrightStyle(BRIGHT_HIGHLIGHT);
    EXPECT_EQ(widget->pressedCount, 2);
}

// Disabling the parent reaches the whole subtree. Re-enabling it also re-enables the grandchild,
// whose own earlier setEnabled(false) is not remembered. Each render node is a GUIRenderer that
// tracks the same flag.
TEST_F(WidgetTest, EnablingReachesTheWholeSubtreeAndItsRenderNodes) {
    UIWidget* parent = UIWidget::create();
    UIWidget* child = UIWidget::create();
    UIWidget* grandchild = UIWidget::create();
    parent->addChild(child);
    child->addChild(grandchild);
    grandchild->setEnabled(false);
    parent->setEnabled(false);
    for (UIWidget* w : {parent, child, grandchild}) {
        EXPECT_FALSE(w->isEnabled());
        EXPECT_FALSE(static_cast<GUIRenderer*>(w->getContainerNode())->isEnabled());
    }
    parent->setEnabled(true);
    for (UIWidget* w : {parent, child, grandchild}) {
        EXPECT_TRUE(w->isEnabled());
        EXPECT_TRUE(static_cast<GUIRenderer*>(w->getContainerNode())->isEnabled());
    }
}

// The parent's red and opacity 128 cascade into the child's displayed colour and opacity, while
// the child's own colour stays white (g = 255).
TEST_F(WidgetTest, ColourAndOpacityCascadeThroughTheRenderNodes) {
    UIWidget* parent = UIWidget::create();
    UIWidget* child = UIWidget::create();
    parent->addChild(child);
    parent->setColor(tarra::ccColor3B{255, 0, 0});
    parent->setOpacity(128);
    EXPECT_EQ(parent->getColor().g, 0);
    EXPECT_EQ(parent->getOpacity(), 128);
    // dynamic_cast confirms that the render node supports colour before its displayed values are
    // read.
    auto* childNode = dynamic_cast<tarra::CCRGBAProtocol*>(child->getContainerNode());
    ASSERT_NE(childNode, nullptr);
    EXPECT_EQ(childNode->getDisplayedColor().g, 0);
    EXPECT_EQ(childNode->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getColor().g, 255);
}

// One parameter is kept per kind. A second linear parameter replaces the first and releases it,
// leaving the relative one untouched. Null is ignored, and LAYOUT_PARAMETER_NONE finds nothing.
TEST_F(WidgetTest, LayoutParametersAreFiledByKind) {
    UIWidget* widget = UIWidget::create();
    widget->setLayoutParameter(nullptr);
    EXPECT_EQ(widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);
    UILinearLayoutParameter* first = UILinearLayoutParameter::create();
    UILinearLayoutParameter* second = UILinearLayoutParameter::create();
    UIRelativeLayoutParameter* relative = UIRelativeLayoutParameter::create();
    widget->setLayoutParameter(first);
    widget->setLayoutParameter(relative);
    first->retain();
    const unsigned int held = first->retainCount();
    widget->setLayoutParameter(second);
    EXPECT_EQ(first->retainCount(), held - 1);
    first->release();
    EXPECT_EQ(widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), second);
    EXPECT_EQ(widget->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), relative);
    EXPECT_EQ(widget->getLayoutParameter(LAYOUT_PARAMETER_NONE), nullptr);
}

TEST_F(WidgetTest, MarginsCompareAllFourSides) {
    // The constructor takes the sides in the order left, top, right, bottom.
    const UIMargin m(1, 2, 3, 4);
    EXPECT_EQ(m.left, 1);
    EXPECT_EQ(m.top, 2);
    EXPECT_EQ(m.right, 3);
    EXPECT_EQ(m.bottom, 4);
    EXPECT_TRUE(UIMargin().equals(UIMarginZero));
    EXPECT_TRUE(m.equals(UIMargin(1, 2, 3, 4)));
    // Each entry differs from m on exactly one side, so each side is checked on its own.
    const UIMargin differing[] = {UIMargin(0, 2, 3, 4), UIMargin(1, 0, 3, 4), UIMargin(1, 2, 0, 4),
                                  UIMargin(1, 2, 3, 0)};
    for (const UIMargin& d : differing) EXPECT_FALSE(m.equals(d));
}

// While updates are enabled, a scheduler tick of 0.5 reaches the widget. After disabling, another
// tick leaves the recorded 0.5 unchanged.
TEST_F(WidgetTest, UpdateRunsEachFrameWhileEnabled) {
    ProbeWidget* widget = ProbeWidget::create();
    tarra::CCScheduler* scheduler = tarra::CCDirector::sharedDirector()->getScheduler();
    widget->setUpdateEnabled(true);
    scheduler->update(0.5f);
    EXPECT_FLOAT_EQ(widget->updatedTime, 0.5f);
    widget->setUpdateEnabled(false);
    scheduler->update(0.5f);
    EXPECT_FLOAT_EQ(widget->updatedTime, 0.5f);
}

TEST_F(WidgetTest, UserObjectIsRetainedAndReplaced) {
    UIWidget* widget = UIWidget::create();
    tarra::CCString* first = tarra::CCString::create("a");
    tarra::CCString* second = tarra::CCString::create("b");
    widget->setUserObject(first);
    // Two references: the one from create, held by the autorelease pool, and the widget's.
    EXPECT_EQ(first->retainCount(), 2u);
    widget->setUserObject(second);
    // Replacing the user object releases the old one.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(widget->getUserObject(), second);
}

// The clone must copy identity, touch, size, transform and opacity. It must not carry over the
// user object, the layout parameters or the touch listener. Each child is cloned as its own class
// and comes back in z-order.
TEST_F(WidgetTest, CloneCopiesPropertiesAndChildrenOfTheirOwnKinds) {
    UIWidget* model = sizedWidget(80, 60, CCPoint(12, 34));
    model->setTag(5);
    model->setName("model");
    model->setActionTag(9);
    model->setTouchEnabled(true);
    model->setAnchorPoint(CCPoint(0.25f, 0.75f));
    model->setRotation(30);
    model->setScaleX(2);
    model->setOpacity(100);
    TouchRecorder recorder;
    recorder.watch(model);
    model->setUserObject(tarra::CCString::create("u"));
    model->setLayoutParameter(UILinearLayoutParameter::create());
    ProbeWidget* probe = ProbeWidget::create();
    probe->setZOrder(2);
    UIWidget* plain = UIWidget::create();
    plain->setName("plain");
    model->addChild(probe);
    model->addChild(plain);

    UIWidget* copy = model->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getDescription(), "Widget");
    EXPECT_EQ(copy->getTag(), 5);
    EXPECT_STREQ(copy->getName(), "model");
    EXPECT_EQ(copy->getActionTag(), 9);
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_FALSE(copy->isIgnoreSize());
    EXPECT_GEOM_EQ(copy->getSize(), CCSize(80, 60));
    EXPECT_GEOM_EQ(copy->getPosition(), CCPoint(12, 34));
    EXPECT_GEOM_EQ(copy->getAnchorPoint(), CCPoint(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(copy->getRotation(), 30);
    EXPECT_FLOAT_EQ(copy->getScaleX(), 2);
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_EQ(copy->getUserObject(), nullptr);
    EXPECT_EQ(copy->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);
    ASSERT_EQ(copy->getChildren()->count(), 2u);
    // plain (z-order 0) sorts before probe (z-order 2), so the children's insertion order is not
    // kept.
    EXPECT_STREQ(childAt(copy, 0)->getName(), "plain");
    EXPECT_STREQ(childAt(copy, 1)->getDescription(), "Probe");
    EXPECT_EQ(childAt(copy, 1)->getZOrder(), 2);
    EXPECT_NE(childAt(copy, 1), probe);

    // A full touch on the clone reaches no recorder, because the listener was not copied.
    copy->onTouchBegan(CCPoint(12, 34));
    copy->onTouchEnded(CCPoint(12, 34));
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
}  // namespace gui_test
