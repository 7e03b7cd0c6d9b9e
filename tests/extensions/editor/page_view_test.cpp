// Page view: pages of the view's size side by side, drags that settle on the next or current
// page in 0.2 s, clamping at the first and last page, insertion, removal and page look-ups.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "base/CCArray.h"
#include "editor/UIPageView.h"

namespace widget_test {
namespace {

// Logs each page-turning callback as "turning" and each event callback as "event:" plus its
// numeric type, in call order, so a whole sequence is checked with one vector comparison.
class TurnRecorder : public tarra::CCObject {
public:
    void onTurn(tarra::CCObject*) { log.push_back("turning"); }
    void onEvent(tarra::CCObject*, PageViewEventType type) { log.push_back("event:" + std::to_string(type)); }
    std::vector<std::string> log;
};

class PageViewTest : public WidgetTest {
protected:
    void TearDown() override {
        view->setUpdateEnabled(false);
        view->release();
        WidgetTest::TearDown();
    }

    // A 480 x 320 view with `pages` pages.
    void makeView(int pages) {
        view = UIPageView::create();
        // The view has no parent; this retain, balanced in TearDown, keeps it alive for the whole
        // test.
        view->retain();
        view->setAnchorPoint(CCPoint(0, 0));
        view->setSize(CCSize(480, 320));
        // Pages get no size here: the first test expects each to take the view's 480 x 320, with
        // page i at x = 480 × i.
        for (int i = 0; i < pages; ++i) view->addPage(UILayout::create());
    }

    float pageX(int index) { return view->getPage(index)->getPosition().x; }

    // 15 steps of 1/60 s are 0.25 s, past the 0.2 s a settling scroll takes.
    void settle() {
        for (int i = 0; i < 15; ++i) view->update(1.0f / 60);
    }

    UIPageView* view = nullptr;
};

TEST_F(PageViewTest, DragBeyondHalfTheWidthTurnsThePageOtherwiseItSlidesBack) {
    makeView(3);
    EXPECT_GEOM_EQ(view->getPage(1)->getSize(), CCSize(480, 320));
    EXPECT_FLOAT_EQ(pageX(2), 960);
    auto* rec = new TurnRecorder();
    rec->autorelease();
    view->addPageTurningEvent(rec, static_cast<SEL_PageTurningEvent>(&TurnRecorder::onTurn));
    view->addEventListener(rec, pagevieweventselector(TurnRecorder::onEvent));

    // 400 − 150 = 250 points left is more than half of 480 (240), so the index is 1 as soon as the
    // touch ends, before any animation runs.
    view->onTouchBegan(CCPoint(400, 100));
    view->onTouchMoved(CCPoint(150, 100));
    view->onTouchEnded(CCPoint(150, 100));
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_TRUE(view->isAutoScrolling());
    // 11 frames are 0.183 s, short of 0.2 s; frame 13 (0.217 s) ends the scroll and fires turning
    // before event type 0.
    for (int i = 0; i < 11; ++i) view->update(1.0f / 60);
    EXPECT_TRUE(rec->log.empty());
    view->update(1.0f / 60);
    view->update(1.0f / 60);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(pageX(1), 0, 1e-3);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"turning", "event:0"}));

    rec->log.clear();
    // 200 points is under 240, so the view slides back to page 1, yet both callbacks fire again
    // when that slide ends.
    view->onTouchBegan(CCPoint(400, 100));
    view->onTouchMoved(CCPoint(200, 100));
    view->onTouchEnded(CCPoint(200, 100));
    EXPECT_EQ(view->getCurPageIndex(), 1);
    settle();
    EXPECT_NEAR(pageX(1), 0, 1e-3);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"turning", "event:0"}));
}

TEST_F(PageViewTest, FirstPageCannotBeDraggedRight) {
    makeView(3);
    view->onTouchBegan(CCPoint(100, 100));
    view->onTouchMoved(CCPoint(300, 100));
    EXPECT_FLOAT_EQ(pageX(0), 0);
    view->onTouchEnded(CCPoint(300, 100));
    settle();
    EXPECT_EQ(view->getCurPageIndex(), 0);
}

TEST_F(PageViewTest, AddingAndInsertingPages) {
    makeView(3);
    UILayout* odd = UILayout::create();
    odd->setSize(CCSize(10, 10));
    view->addPage(odd);
    EXPECT_GEOM_EQ(odd->getSize(), CCSize(480, 320));
    // Re-adding a page already present and adding null are both ignored, leaving the three pages
    // plus odd.
    view->addPage(odd);
    view->addPage(nullptr);
    EXPECT_EQ(view->getPages()->count(), 4u);

    UILayout* inserted = UILayout::create();
    UILayout* oldSecond = view->getPage(1);
    // Every later page shifts one width right, the old second page from 480 to 960.
    view->insertPage(inserted, 1);
    EXPECT_EQ(view->getPage(1), inserted);
    EXPECT_FLOAT_EQ(pageX(1), 480);
    EXPECT_FLOAT_EQ(oldSecond->getPosition().x, 960);
    EXPECT_EQ(view->getPage(-1), nullptr);
    EXPECT_EQ(view->getPage(5), nullptr);
}

TEST_F(PageViewTest, RemovingTheCurrentLastPageMovesToTheNewLast) {
    makeView(3);
    view->scrollToPage(2);
    settle();
    // The removed page was both current and last, so its predecessor becomes current at x 0.
    view->removePageAtIndex(2);
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_FLOAT_EQ(pageX(1), 0);
    EXPECT_FLOAT_EQ(pageX(0), -480);
    view->removePageAtIndex(7);
    EXPECT_EQ(view->getPages()->count(), 2u);
    view->removeAllPages();
    EXPECT_EQ(view->getPages()->count(), 0u);
    EXPECT_EQ(view->getCurPageIndex(), 1);
}

TEST_F(PageViewTest, WidgetsGoToPagesAndScrollIndicesAreChecked) {
    makeView(1);
    // Index 3 is past the single page: without the flag nothing is added, with it exactly one page
    // is appended.
    view->addWidgetToPage(UIWidget::create(), 3, false);
    EXPECT_EQ(view->getPages()->count(), 1u);
    view->addWidgetToPage(UIWidget::create(), 3, true);
    EXPECT_EQ(view->getPages()->count(), 2u);
    view->addWidgetToPage(UIWidget::create(), 0, false);
    EXPECT_EQ(view->getPage(0)->getChildren()->count(), 1u);
    view->scrollToPage(-1);
    view->scrollToPage(2);
    EXPECT_FALSE(view->isAutoScrolling());
    view->setLayoutType(LAYOUT_LINEAR_VERTICAL);
    EXPECT_EQ(view->getLayoutType(), LAYOUT_ABSOLUTE);
    EXPECT_STREQ(view->getDescription(), "PageView");
}

TEST_F(PageViewTest, DragLeavingTheViewIsReleasedAtOnce) {
    makeView(3);
    view->onTouchBegan(CCPoint(400, 100));
    // y 400 lies outside the 320-tall view, so the drag is released without onTouchEnded: settling
    // starts and focus is dropped.
    view->onTouchMoved(CCPoint(300, 400));
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_FALSE(view->isFocused());
}

}  // namespace
}  // namespace widget_test
