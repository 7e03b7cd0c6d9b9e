// Scroll view: sizing of the inner container, drag limits with and without bounce, spring-back,
// inertia, children's touches taken over after 5 points, animated scrolls and jumps.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "editor/UIButton.h"
#include "editor/UIScrollView.h"

namespace widget_test {
namespace {

// Keeps non-scrolling events in order in log and only counts scrolling ones, whose number depends
// on how many moves a drag makes; edges records the top and bottom callbacks.
class ScrollRecorder : public tarra::CCObject {
public:
    void onEvent(tarra::CCObject*, ScrollViewEventType type) {
        if (type != SCROLLVIEW_EVENT_SCROLLING)
            log.push_back(type);
        else
            ++scrolling;
    }
    void onTop(tarra::CCObject*) { edges.push_back("top"); }
    void onBottom(tarra::CCObject*) { edges.push_back("bottom"); }
    std::vector<int> log;
    std::vector<std::string> edges;
    int scrolling = 0;
};

class ScrollViewTest : public WidgetTest {
protected:
    void TearDown() override {
        // Releases every view taken with retain, clones included.
        for (UIScrollView* view : views) {
            view->setUpdateEnabled(false);
            view->release();
        }
        WidgetTest::TearDown();
    }

    // A view of 100 x 100 whose inner container is `inner`, anchored at its bottom left, sized
    // as if it had entered.
    UIScrollView* makeView(CCSize inner = CCSize(100, 300), int direction = SCROLLVIEW_DIR_VERTICAL) {
        UIScrollView* view = UIScrollView::create();
        view->retain();
        views.push_back(view);
        view->setAnchorPoint(CCPoint(0, 0));
        view->setDirection(direction);
        view->setSize(CCSize(100, 100));
        // With the default 100 x 300 inner container the top is kept at the view's top, so the
        // container starts at y −200 and can move between −200 (top shown) and 0 (bottom shown).
        view->setInnerContainerSize(inner);
        // Each call registers a fresh recorder on this view only, so rec always belongs to the
        // most recently made view.
        rec = new ScrollRecorder();
        rec->autorelease();
        view->addEventListener(rec, scrollvieweventselector(ScrollRecorder::onEvent));
        return view;
    }

    static CCPoint innerPos(UIScrollView* view) { return view->getInnerContainer()->getPosition(); }

    // Drags from `from` by `delta` in `steps` moves (world points equal node points here).
    static void drag(UIScrollView* view, CCPoint from, CCPoint delta, int steps = 1, float stepTime = 0) {
        // Moves are evenly spaced; when stepTime is set an update runs before each move so the
        // press lasts steps × stepTime, which inertia depends on, and no update follows the last
        // move.
        view->onTouchBegan(from);
        for (int i = 1; i <= steps; ++i) {
            if (stepTime > 0) view->update(stepTime);
            view->onTouchMoved(from + delta * (float(i) / float(steps)));
        }
        view->onTouchEnded(from + delta);
    }

    std::vector<UIScrollView*> views;
    ScrollRecorder* rec = nullptr;
};

TEST_F(ScrollViewTest, NewViewAndInnerContainerSizes) {
    UIScrollView* view = UIScrollView::create();
    view->retain();
    views.push_back(view);
    EXPECT_EQ(view->getDirection(), SCROLLVIEW_DIR_VERTICAL);
    EXPECT_FALSE(view->isBounceEnabled());
    EXPECT_TRUE(view->isInertiaScrollEnabled());
    EXPECT_STREQ(view->getDescription(), "ScrollView");
    view->setSize(CCSize(100, 100));
    EXPECT_GEOM_EQ(view->getInnerContainerSize(), CCSize(100, 100));
    EXPECT_GEOM_EQ(innerPos(view), CCPoint(0, 0));

    // Smaller than the view keeps the view's size; taller keeps the top edge in place.
    view->setInnerContainerSize(CCSize(50, 300));
    EXPECT_GEOM_EQ(view->getInnerContainerSize(), CCSize(100, 300));
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getTopInParent(), 100);

    // Content goes into the inner container.
    UIWidget* child = UIWidget::create();
    EXPECT_TRUE(view->addChild(child));
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
}

TEST_F(ScrollViewTest, DragStopsAtTheEdgesAndReportsThem) {
    UIScrollView* view = makeView();
    view->addScrollToTopEvent(rec, static_cast<SEL_ScrollToEdgeEvent>(&ScrollRecorder::onTop));
    view->addScrollToBottomEvent(rec, static_cast<SEL_ScrollToEdgeEvent>(&ScrollRecorder::onBottom));
    // Dragging down shows the top; the content cannot go past it.
    drag(view, CCPoint(50, 50), CCPoint(0, -80));
    // The container starts with its top already at 100, so the 80-point drag moves nothing and
    // only the top edge is reported.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getTopInParent(), 100);
    EXPECT_EQ(rec->edges, (std::vector<std::string>{"top"}));
    EXPECT_EQ(rec->log, (std::vector<int>{SCROLLVIEW_EVENT_SCROLL_TO_TOP}));

    rec->edges.clear();
    drag(view, CCPoint(50, 50), CCPoint(0, 500));
    // Dragging up 500 is clamped after 200 points of travel, where the bottom reaches 0.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getBottomInParent(), 0);
    EXPECT_EQ(rec->edges, (std::vector<std::string>{"bottom"}));
    EXPECT_EQ(rec->scrolling, 2);
}

TEST_F(ScrollViewTest, BounceLetsTheContentPassByAThirdAndSpringsBack) {
    UIScrollView* view = makeView();
    view->setBounceEnabled(true);
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getBottomInParent(), 0);
    // With bounce the 200-point drag up from the bottom carries the container only 100 / 3 ≈ 33.3
    // past the edge.
    drag(view, CCPoint(50, 50), CCPoint(0, 200));
    EXPECT_NEAR(view->getInnerContainer()->getBottomInParent(), 100.0f / 3, 1e-3);
    EXPECT_TRUE(view->isBouncing());
    rec->log.clear();
    // 14 frames (about 0.233 s) bring it back to 0, and the only event logged is the bottom
    // bounce.
    for (int i = 0; i < 14; ++i) view->update(1.0f / 60);
    EXPECT_FALSE(view->isBouncing());
    EXPECT_NEAR(view->getInnerContainer()->getBottomInParent(), 0, 1e-3);
    EXPECT_EQ(rec->log, (std::vector<int>{SCROLLVIEW_EVENT_BOUNCE_BOTTOM}));
}

TEST_F(ScrollViewTest, InertiaNeedsAPressLongerThanAFrameAndIsCapped) {
    UIScrollView* view = makeView();
    // A press lasting one 0.016 s frame does not start inertia.
    drag(view, CCPoint(50, 50), CCPoint(0, 10), 1, 0.016f);
    EXPECT_FALSE(view->isAutoScrolling());

    // 60 points over 2 × 0.02 = 0.04 s is 1500 points per second, above the cap, so inertia starts
    // at 1000: 1000 × 0.1 − ½ × 1000 × 0.1² = 95.
    drag(view, CCPoint(50, 50), CCPoint(0, 60), 2, 0.02f);
    ASSERT_TRUE(view->isAutoScrolling());
    const float before = innerPos(view).y;
    view->update(0.1f);
    // Capped at 1000 points per second, slowing by 1000 per second squared: 95 points in 0.1 s.
    EXPECT_NEAR(innerPos(view).y - before, 95, 1e-2);
}

TEST_F(ScrollViewTest, ChildTouchIsTakenOverBeyondFivePoints) {
    UIScrollView* view = makeView();
    UIButton* button = UIButton::create();
    button->setTouchEnabled(true);
    button->setIgnoreSize(false);
    button->setSize(CCSize(100, 300));
    button->setAnchorPoint(CCPoint(0, 0));
    view->addChild(button);
    const float start = innerPos(view).y;
    button->onTouchBegan(CCPoint(50, 50));
    // A 4-point move stays with the button and leaves the container still.
    button->onTouchMoved(CCPoint(50, 54));
    EXPECT_TRUE(button->isFocused());
    EXPECT_FLOAT_EQ(innerPos(view).y, start);
    // At 10 points the view takes the touch: the button loses focus and the container moves by all
    // 10, not just the part past 5.
    button->onTouchMoved(CCPoint(50, 60));
    EXPECT_FALSE(button->isFocused());
    EXPECT_FLOAT_EQ(innerPos(view).y, start + 10);
}

TEST_F(ScrollViewTest, AnimatedScrollsArriveOnTime) {
    for (bool attenuated : {true, false}) {
        UIScrollView* view = makeView();
        // From the bottom (y 0), scrolling to the top over 1 s travels 200 points to y −200.
        view->jumpToBottom();
        view->scrollToTop(1.0f, attenuated);
        float lastStep = 1e9f;
        float last = innerPos(view).y;
        for (int i = 0; i < 59; ++i) {
            view->update(1.0f / 60);
            const float step = last - innerPos(view).y;
            // Attenuated steps never grow; linear steps are each 200 / 60 ≈ 3.33 points.
            if (attenuated && i > 0) {
                EXPECT_LT(step, lastStep + 1e-3) << i;
            }
            if (!attenuated) {
                EXPECT_NEAR(step, 200.0f / 60, 1e-2) << i;
            }
            lastStep = step;
            last = innerPos(view).y;
        }
        // Frames 60 and 61 pass 1 s, ending the scroll at the top.
        view->update(1.0f / 60);
        view->update(1.0f / 60);
        EXPECT_NEAR(innerPos(view).y, -200, 0.5) << attenuated;
        EXPECT_FALSE(view->isAutoScrolling()) << attenuated;
    }
}

TEST_F(ScrollViewTest, ZeroTimeScrollJumpsInsteadOfDividing) {
    UIScrollView* view = makeView();
    // A zero duration places the container at the bottom (0, 0) at once and starts no animation.
    view->scrollToBottom(0, true);
    EXPECT_GEOM_EQ(innerPos(view), CCPoint(0, 0));
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, CornerAndBothDirectionOperationsNeedBothDirections) {
    // On a vertical-only view the corner and both-direction calls change nothing, so the container
    // stays at (0, −200), left and top shown.
    UIScrollView* view = makeView(CCSize(300, 300));
    view->jumpToBottomRight();
    view->jumpToPercentBothDirection(CCPoint(100, 100));
    view->scrollToTopLeft(1, true);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_GEOM_EQ(innerPos(view), CCPoint(0, -200));

    view->setDirection(SCROLLVIEW_DIR_BOTH);
    view->jumpToBottomRight();
    EXPECT_GEOM_EQ(innerPos(view), CCPoint(-200, 0));
    // Vertical percent 0 is the top (y −200) and 100 the bottom (y 0).
    view->jumpToPercentVertical(0);
    EXPECT_GEOM_EQ(innerPos(view), CCPoint(-200, -200));
    view->jumpToPercentVertical(100);
    EXPECT_GEOM_EQ(innerPos(view), CCPoint(-200, 0));
}

TEST_F(ScrollViewTest, DirectionNoneScrollsNothingButReportsScrolling) {
    UIScrollView* view = makeView(CCSize(100, 300), SCROLLVIEW_DIR_NONE);
    const CCPoint start = innerPos(view);
    // With no direction a drag neither moves the container nor reports scrolling, while a direct
    // scrollChildren returns true and reports one scrolling event.
    drag(view, CCPoint(50, 50), CCPoint(30, 30));
    EXPECT_GEOM_EQ(innerPos(view), start);
    EXPECT_EQ(rec->scrolling, 0);
    EXPECT_TRUE(view->scrollChildren(10, 10));
    EXPECT_EQ(rec->scrolling, 1);
}

TEST_F(ScrollViewTest, CloneHasTheInnerSizeDirectionAndChildren) {
    UIScrollView* view = makeView(CCSize(100, 300), SCROLLVIEW_DIR_HORIZONTAL);
    view->setBounceEnabled(true);
    view->addChild(UIWidget::create());
    auto* copy = dynamic_cast<UIScrollView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    // The clone is retained and added to views so TearDown releases it too.
    copy->retain();
    views.push_back(copy);
    EXPECT_EQ(copy->getDirection(), SCROLLVIEW_DIR_HORIZONTAL);
    EXPECT_TRUE(copy->isBounceEnabled());
    EXPECT_GEOM_EQ(copy->getInnerContainerSize(), CCSize(100, 300));
    EXPECT_EQ(copy->getChildren()->count(), 1u);
}

}  // namespace
}  // namespace widget_test
