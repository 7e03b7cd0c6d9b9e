// Recycling list view: items moved together by drags, refilled with the next data row when they
// leave the view, cut to one pitch per step, stopped at the first row, and inertia.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "base/CCArray.h"
#include "editor/UIListView.h"

namespace widget_test {
namespace {

// Records each data row the list asks to fill and answers every request with accept, so setting
// accept false makes each fill report failure.
class RowRecorder : public tarra::CCObject {
public:
    void onUpdate(tarra::CCObject* sender) {
        auto* list = static_cast<UIListView*>(sender);
        rows.push_back(list->getUpdateDataIndex());
        list->setUpdateSuccess(accept);
    }
    std::vector<int> rows;
    bool accept = true;
};

class UIListViewTest : public WidgetTest {
protected:
    void TearDown() override {
        list->setUpdateEnabled(false);
        list->release();
        WidgetTest::TearDown();
    }

    // A 100 x 200 vertical list of five 100 x 50 items with pitch 50, the first at the top, and
    // 100 rows.
    void makeList() {
        list = UIListView::create();
        list->retain();
        list->setAnchorPoint(CCPoint(0, 0));
        list->setSize(CCSize(100, 200));
        for (int i = 0; i < 5; ++i) {
            UIWidget* item = UIWidget::create();
            item->setIgnoreSize(false);
            item->setSize(CCSize(100, 50));
            // Items sit at y 175, 125, 75, 25 and −25, one pitch of 50 apart, the fifth positioned
            // below y 0.
            item->setPosition(CCPoint(50, 175 - 50.0f * float(i)));
            list->addChild(item);
        }
        rec = new RowRecorder();
        rec->autorelease();
        list->addUpdateChildEvent(rec, static_cast<SEL_ListViewChildEvent>(&RowRecorder::onUpdate));
        list->initChildWithDataLength(100);
    }

    // Reads by position in the child array, which a refill does not reorder: after one, item 0
    // lies below item 4.
    float itemY(unsigned int i) {
        return static_cast<UIWidget*>(list->getChildren()->objectAtIndex(i))->getPosition().y;
    }

    UIListView* list = nullptr;
    RowRecorder* rec = nullptr;
};

TEST_F(UIListViewTest, ItemsLeavingTheTopAreRefilledAndPlacedBelowTheLast) {
    makeList();
    EXPECT_STREQ(list->getDescription(), "ListView");
    list->onTouchBegan(CCPoint(50, 100));
    // A 30-point drag up moves every item by 30 (item 0 from 175 to 205, item 4 from −25 to 5) and
    // requests no row yet.
    list->onTouchMoved(CCPoint(50, 130));
    EXPECT_FLOAT_EQ(itemY(0), 205);
    EXPECT_FLOAT_EQ(itemY(4), 5);
    EXPECT_TRUE(rec->rows.empty());
    // Another 30 points makes item 0 leave at the top: it is refilled with row 5, one past the end
    // index, moved one pitch below item 4, and the row window becomes 1..5.
    list->onTouchMoved(CCPoint(50, 160));
    EXPECT_EQ(rec->rows, (std::vector<int>{5}));
    EXPECT_FLOAT_EQ(itemY(0), itemY(4) - 50);
    EXPECT_EQ(list->getBeginIndex(), 1);
    EXPECT_EQ(list->getEndIndex(), 5);
}

TEST_F(UIListViewTest, OneStepMovesAtMostOnePitch) {
    makeList();
    list->onTouchBegan(CCPoint(50, 50));
    // A 120-point move is cut to one pitch: item 1 goes from 125 to 175, not 245.
    list->onTouchMoved(CCPoint(50, 80 + 90));
    EXPECT_FLOAT_EQ(itemY(1), 175);
}

TEST_F(UIListViewTest, FirstRowStopsAtTheTop) {
    makeList();
    list->onTouchBegan(CCPoint(50, 100));
    // At row 0 a downward drag moves nothing, and a negative scroll reports failure.
    list->onTouchMoved(CCPoint(50, 70));
    EXPECT_FLOAT_EQ(itemY(0), 175);
    EXPECT_FALSE(list->scrollChildren(-10));
}

TEST_F(UIListViewTest, RefusedRowsLeaveTheIndices) {
    makeList();
    rec->accept = false;
    list->onTouchBegan(CCPoint(50, 100));
    list->onTouchMoved(CCPoint(50, 140));
    // Rows are requested, but refused fills leave the window at 0..4.
    list->onTouchMoved(CCPoint(50, 180));
    EXPECT_FALSE(rec->rows.empty());
    EXPECT_EQ(list->getBeginIndex(), 0);
    EXPECT_EQ(list->getEndIndex(), 4);
}

TEST_F(UIListViewTest, InertiaFollowsAQuarterOfTheDragSpeed) {
    makeList();
    list->onTouchBegan(CCPoint(50, 100));
    // A 1-point move after a 0.016 s press starts no inertia.
    list->update(0.016f);
    list->onTouchMoved(CCPoint(50, 101));
    list->onTouchEnded(CCPoint(50, 101));
    EXPECT_FALSE(list->isAutoScrolling());

    list->onTouchBegan(CCPoint(50, 100));
    list->update(0.1f);
    // 40 points over 0.1 s is 400 points per second, a quarter of which is the 100 the inertia
    // starts at.
    list->onTouchMoved(CCPoint(50, 140));
    list->onTouchEnded(CCPoint(50, 140));
    ASSERT_TRUE(list->isAutoScrolling());
    // 100 points per second slowing by 600 per second squared: stopped after about 0.17 s.
    for (int i = 0; i < 9; ++i) list->update(1.0f / 60);
    // 9 frames are 0.15 s, still moving; 11 frames are 0.183 s, past the stop.
    EXPECT_TRUE(list->isAutoScrolling());
    list->update(1.0f / 60);
    list->update(1.0f / 60);
    EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(UIListViewTest, ListWithoutRowsDoesNotScroll) {
    // Built without initChildWithDataLength, the list has no rows, so a direct scroll reports
    // failure and getCheckPositionChild stays null.
    list = UIListView::create();
    list->retain();
    list->addChild(UIWidget::create());
    list->onTouchBegan(CCPoint(0, 0));
    list->onTouchMoved(CCPoint(0, 30));
    EXPECT_FALSE(list->scrollChildren(10));
    EXPECT_EQ(list->getCheckPositionChild(), nullptr);
}

}  // namespace
}  // namespace widget_test
