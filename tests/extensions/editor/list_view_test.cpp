// List view with items: default and custom items stacked with margin and gravity, the inner
// container sized from the model, index look-ups and the selected item reported by touches.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "base/CCArray.h"
#include "editor/UILayoutParameter.h"
#include "editor/UIListViewEx.h"

namespace widget_test {
namespace {

// Counts select events so the test can tell on which touch phases the list reports a selection.
class SelectRecorder : public tarra::CCObject {
public:
    void onSelect(tarra::CCObject*, ListViewExEventType) { ++calls; }
    int calls = 0;
};

class ListViewExTest : public WidgetTest {
protected:
    // Updates are turned off before the release that balances the retain in makeList.
    void TearDown() override {
        list->setUpdateEnabled(false);
        list->release();
        WidgetTest::TearDown();
    }

    // A 100 x 100 vertical list with a 100 x 40 item model.
    void makeList() {
        // The list is retained so it outlives the autorelease pool until TearDown releases it.
        list = UIListViewEx::create();
        list->retain();
        list->setSize(CCSize(100, 100));
        UIWidget* model = UIWidget::create();
        model->setIgnoreSize(false);
        model->setSize(CCSize(100, 40));
        list->setItemModel(model);
    }

    UIListViewEx* list = nullptr;
};

// Direction values 0 and 3 are ignored, and the list stays vertical.
TEST_F(ListViewExTest, NewListIsAVerticalCentredStack) {
    makeList();
    EXPECT_EQ(list->getDirection(), SCROLLVIEW_DIR_VERTICAL);
    EXPECT_EQ(list->getGravity(), LISTVIEW_GRAVITY_CENTER_HORIZONTAL);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 0);
    EXPECT_EQ(list->getInnerContainer()->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
    EXPECT_STREQ(list->getDescription(), "ListViewEx");
    for (int ignored : {0, 3}) {
        list->setDirection(ignored);
        EXPECT_EQ(list->getDirection(), SCROLLVIEW_DIR_VERTICAL);
    }
}

// Five 40-tall items with 10 between them give 5 * 40 + 4 * 10 = 240 of inner height. Item i's top
// is 240 - 50 * i. Only the first item has a zero top margin.
TEST_F(ListViewExTest, DefaultItemsStackFromTheTopWithTheMargin) {
    makeList();
    for (int i = 0; i < 5; ++i) list->pushBackDefaultItem();
    list->setItemsMargin(10);
    EXPECT_GEOM_EQ(list->getInnerContainerSize(), CCSize(100, 240));
    for (int i = 0; i < 5; ++i) {
        UIWidget* item = list->getItem(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getParent(), list->getInnerContainer());
        EXPECT_FLOAT_EQ(item->getTopInParent(), 240.0f - 50.0f * float(i)) << i;
        auto* parameter =
            static_cast<UILinearLayoutParameter*>(item->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
        ASSERT_NE(parameter, nullptr);
        EXPECT_FLOAT_EQ(parameter->getMargin().top, i == 0 ? 0.0f : 10.0f) << i;
        EXPECT_EQ(parameter->getGravity(), LINEAR_GRAVITY_CENTER_HORIZONTAL);
    }
}

// Inserting at index 99 still appends, so the order is b, a, then the default item. Out-of-range
// indices return null or remove nothing. Removing b leaves only the autorelease pool's hold on it.
TEST_F(ListViewExTest, ItemLookUpsInsertionsAndRemovals) {
    makeList();
    UIWidget* a = UIWidget::create();
    UIWidget* b = UIWidget::create();
    list->pushBackCustomItem(a);
    list->insertCustomItem(b, 0);
    list->insertDefaultItem(99);
    EXPECT_EQ(list->getItems()->count(), 3u);
    EXPECT_EQ(list->getIndex(b), 0);
    EXPECT_EQ(list->getIndex(a), 1);
    EXPECT_EQ(list->getIndex(nullptr), -1);
    EXPECT_EQ(list->getIndex(UIWidget::create()), -1);
    EXPECT_EQ(list->getItem(-1), nullptr);
    EXPECT_EQ(list->getItem(3), nullptr);
    list->removeItem(3);
    list->removeItem(-1);
    EXPECT_EQ(list->getItems()->count(), 3u);
    list->removeItem(0);
    EXPECT_EQ(b->retainCount(), 1u) << "only the autorelease pool holds it";
    list->removeLastItem();
    EXPECT_EQ(list->getItems()->count(), 1u);
    EXPECT_EQ(list->getChildren()->count(), 1u);
}

// The press lands on a label inside item 2. It selects index 2 and reports on began and on ended
// but not on moved.
TEST_F(ListViewExTest, TouchesOnAnItemSelectItOnPressAndRelease) {
    makeList();
    auto* rec = new SelectRecorder();
    rec->autorelease();
    list->addEventListener(rec, listviewexeventselector(SelectRecorder::onSelect));
    for (int i = 0; i < 3; ++i) list->pushBackDefaultItem();
    UIWidget* label = UIWidget::create();
    list->getItem(2)->addChild(label);

    const CCPoint at = label->getWorldPosition();
    label->onTouchBegan(at);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    EXPECT_EQ(rec->calls, 1);
    label->onTouchMoved(at + CCPoint(0, 1));
    EXPECT_EQ(rec->calls, 1);
    label->onTouchEnded(at + CCPoint(0, 1));
    EXPECT_EQ(rec->calls, 2);
}

// Without an item model, refreshView leaves the inner container at the list's own 100 x 100,
// though the items total 240. Each item's z-order equals its index.
TEST_F(ListViewExTest, WithoutAModelRefreshLeavesTheInnerSize) {
    list = UIListViewEx::create();
    list->retain();
    list->setSize(CCSize(100, 100));
    for (int i = 0; i < 4; ++i) {
        UIWidget* item = UIWidget::create();
        item->setIgnoreSize(false);
        item->setSize(CCSize(100, 60));
        list->pushBackCustomItem(item);
    }
    list->refreshView();
    EXPECT_GEOM_EQ(list->getInnerContainerSize(), CCSize(100, 100));
    EXPECT_EQ(list->getItem(3)->getZOrder(), 3);
}

// The clone holds as many items as the model and the same margin. Turning off the copy's updates
// mirrors the step TearDown takes for the list.
TEST_F(ListViewExTest, CloneRebuildsTheItemsFromTheItemList) {
    makeList();
    for (int i = 0; i < 2; ++i) list->pushBackDefaultItem();
    list->setItemsMargin(4);
    auto* copy = dynamic_cast<UIListViewEx*>(list->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getItems()->count(), 2u);
    EXPECT_FLOAT_EQ(copy->getItemsMargin(), 4);
    copy->setUpdateEnabled(false);
}

}  // namespace
}  // namespace widget_test
