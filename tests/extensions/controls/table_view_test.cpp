// Table view: layout and bisection, cell reuse while scrolling, reload, insertion and removal, and
// cell touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlTest.h"
#include "controls/CCTableView.h"

namespace control_test {
namespace {

// Cells are 100 wide and take heights cycled from heights, or 40 if it is empty: with {10, 20,
// 30}, cell 4 is 20 high. tableCellAtIndex reuses a dequeued cell and creates one, autoreleased,
// only when none is queued, counting each creation in created.
class Source : public CCTableViewDataSource {
public:
    CCSize tableCellSizeForIndex(CCTableView*, unsigned int idx) override {
        return CCSize(100, heights.empty() ? 40.0f : heights[idx % heights.size()]);
    }
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int) override {
        CCTableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = new CCTableViewCell();
            cell->autorelease();
            ++created;
        }
        return cell;
    }
    unsigned int numberOfCellsInTableView(CCTableView*) override { return count; }

    unsigned int count = 0;
    std::vector<float> heights;
    int created = 0;
};

// Logs each cell callback as "event:index" and counts scroll notifications.
class TableLog : public CCTableViewDelegate {
public:
    void scrollViewDidScroll(CCScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(CCScrollView*) override {}
    void tableCellTouched(CCTableView*, CCTableViewCell* cell) override { add("touched", cell); }
    void tableCellHighlight(CCTableView*, CCTableViewCell* cell) override { add("highlight", cell); }
    void tableCellUnhighlight(CCTableView*, CCTableViewCell* cell) override { add("unhighlight", cell); }
    void tableCellWillRecycle(CCTableView*, CCTableViewCell* cell) override { add("recycle", cell); }

    void add(const char* what, CCTableViewCell* cell) {
        // The index is read when the callback fires, so a recycle shows the index the cell had
        // before reuse.
        calls.push_back(what + (":" + std::to_string(cell->getIdx())));
    }
    std::vector<std::string> calls;
    int scrolls = 0;
};

class TableViewTest : public ControlTest {
protected:
    // The indices of the cells on the container, in the container's child order sorted.
    static std::vector<unsigned int> shown(CCTableView* table) {
        std::vector<unsigned int> out;
        // 1000 covers every count used here (at most 100), so no shown cell is missed.
        for (unsigned int i = 0; i < 1000; ++i) {
            if (CCTableViewCell* cell = table->cellAtIndex(i)) {
                EXPECT_EQ(cell->getParent(), table->getContainer());
                out.push_back(i);
            }
        }
        // Matching the container's child count shows that no cell sits on it twice and no stray
        // child remains.
        EXPECT_EQ(table->getContainer()->getChildrenCount(), out.size());
        return out;
    }
    Source source;
    TableLog log;
};

// Heights 10, 20, 30 give starts 0, 10, 30 and an end of 60, already known after create.
// Bottom-up, a cell sits at its start. Top-down, it sits at 60 minus its end: cell 0 at 60 - 10 =
// 50, cell 1 at 60 - 30 = 30, cell 2 at 0. Horizontally each cell is 100 wide, so the content is
// 300 and cell 1 is at x 100.
TEST_F(TableViewTest, CellsAreLaidOutAlongTheAxisInEitherFillOrder) {
    source.count = 3;
    source.heights = {10, 20, 30};
    CCTableView* table = CCTableView::create(&source, CCSize(100, 100));
    EXPECT_EQ(table->cellPositions(), (std::vector<float>{0, 10, 30, 60}));
    EXPECT_GEOM_EQ(table->getContentSize(), CCSize(100, 60));
    table->reloadData();
    EXPECT_GEOM_EQ(table->cellAtIndex(0)->getPosition(), CCPoint(0, 0));
    EXPECT_GEOM_EQ(table->cellAtIndex(2)->getPosition(), CCPoint(0, 30));
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    EXPECT_GEOM_EQ(table->cellAtIndex(0)->getPosition(), CCPoint(0, 50));
    EXPECT_GEOM_EQ(table->cellAtIndex(1)->getPosition(), CCPoint(0, 30));
    EXPECT_GEOM_EQ(table->cellAtIndex(2)->getPosition(), CCPoint(0, 0));

    CCTableView* across = CCTableView::create(&source, CCSize(100, 100));
    across->setDirection(kCCScrollViewDirectionHorizontal);
    across->reloadData();
    EXPECT_GEOM_EQ(across->getContentSize(), CCSize(300, 100));
    EXPECT_GEOM_EQ(across->cellAtIndex(1)->getPosition(), CCPoint(100, 0));
}

TEST_F(TableViewTest, OffsetsMapToCellsByBisection) {
    source.count = 3;
    source.heights = {10, 20, 30};
    CCTableView* table = CCTableView::create(&source, CCSize(100, 100));
    struct Case {
        float y;
        int index;
    };
    const Case cases[] = {{0, 0}, {5, 0}, {10, 1}, {30, 1}, {31, 2}, {60, 2}, {-5, 0}, {61, -1}};
    // Offsets before the first cell give 0 (-5), and offsets past the end (61) give -1.
    for (const Case& c : cases) EXPECT_EQ(table->_indexFromOffset(CCPoint(0, c.y)), c.index) << c.y;
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    EXPECT_EQ(table->_indexFromOffset(CCPoint(0, 55)), 0);  // 60 - 55 = 5
    // Top-down, the offset is measured from the top: 0 becomes 60, which falls in cell 2.
    EXPECT_EQ(table->_indexFromOffset(CCPoint(0, 0)), 2);
}

TEST_F(TableViewTest, ScrollingRecyclesCellsAndCreatesNoMoreThanFitTheView) {
    source.count = 100;
    CCTableView* table = CCTableView::create(&source, CCSize(100, 100));
    table->setDelegate(&log);
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    table->reloadData();
    // 40-point cells, 4000 points of content; the top of the content is at the top of the view.
    EXPECT_GEOM_EQ(table->getContentOffset(), CCPoint(0, -3900));
    EXPECT_EQ(shown(table), (std::vector<unsigned int>{0, 1, 2}));
    log.calls.clear();
    // Steps of 7 points are smaller than a cell, so every cell enters and leaves the view on the
    // way to 0.
    for (float y = -3900; y <= 0; y += 7) table->setContentOffset(CCPoint(0, y));
    EXPECT_EQ(shown(table), (std::vector<unsigned int>{97, 98, 99}));
    // A 100-point view overlaps at most four 40-point cells at once, so no more than four cells
    // get created.
    EXPECT_LE(source.created, 4);
    // Every cell on the way was recycled once it left the view.
    int recycled = 0;
    for (const std::string& call : log.calls) recycled += call.rfind("recycle:", 0) == 0;
    // Cells 0 to 96 leave the view and are recycled once each, while 97 to 99 stay shown.
    EXPECT_EQ(recycled, 97);
    EXPECT_GT(log.scrolls, 0);
}

TEST_F(TableViewTest, ReloadRecyclesEveryCellAndDequeueIsFirstInFirstOut) {
    source.count = 10;
    CCTableView* table = CCTableView::create(&source, CCSize(100, 100));
    table->reloadData();
    table->setDelegate(&log);
    // At -200 the 100-point view covers container y 200..300, and cells 4 to 7 are on the
    // container.
    table->setContentOffset(CCPoint(0, -200));
    // Clearing drops the recycles caused by scrolling, so only those from the reload are checked.
    log.calls.clear();
    std::vector<CCTableViewCell*> before;
    for (unsigned int i : shown(table)) before.push_back(table->cellAtIndex(i));
    source.count = 0;
    table->reloadData();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"recycle:4", "recycle:5", "recycle:6", "recycle:7"}));
    EXPECT_GEOM_EQ(table->getContentSize(), CCSize(0, 0));
    EXPECT_TRUE(shown(table).empty());
    // The dequeued cells come back in the order they were recycled, each with its index reset to
    // CC_INVALID_INDEX.
    for (CCTableViewCell* cell : before) {
        EXPECT_EQ(table->dequeueCell(), cell);
        EXPECT_EQ(cell->getIdx(), CC_INVALID_INDEX);
    }
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, FillOrderChangeReloadsOnlyWhenItChanges) {
    source.count = 5;
    CCTableView* table = CCTableView::create(&source, CCSize(100, 100));
    table->reloadData();
    table->setDelegate(&log);
    // Bottom-up is the current order, so nothing happens. Switching to top-down reloads, which
    // recycles the shown cells and logs them.
    table->setVerticalFillOrder(kCCTableViewFillBottomUp);
    EXPECT_TRUE(log.calls.empty());
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    EXPECT_FALSE(log.calls.empty());
}

TEST_F(TableViewTest, InsertAndRemoveRenumberTheShownCells) {
    source.count = 10;
    CCTableView* table = CCTableView::create(&source, CCSize(100, 200));
    table->reloadData();
    // The reload shows the top of the content, which bottom-up holds the last cells.
    EXPECT_EQ(shown(table), (std::vector<unsigned int>{4, 5, 6, 7, 8, 9}));
    table->setContentOffset(CCPoint(0, 0));
    ASSERT_EQ(shown(table), (std::vector<unsigned int>{0, 1, 2, 3, 4}));
    CCTableViewCell* second = table->cellAtIndex(2);

    source.count = 11;
    // The new cell pushes the old cell 2 to index 3 at y 3 x 40 = 120, and the content grows to 11
    // x 40 = 440.
    table->insertCellAtIndex(2);
    EXPECT_GEOM_EQ(table->getContentSize(), CCSize(100, 440));
    EXPECT_EQ(table->cellAtIndex(3), second);
    EXPECT_GEOM_EQ(second->getPosition(), CCPoint(0, 120));
    EXPECT_EQ(shown(table), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5}));

    source.count = 10;
    table->removeCellAtIndex(3);
    EXPECT_GEOM_EQ(table->getContentSize(), CCSize(100, 440));  // removal keeps the content size
    EXPECT_EQ(shown(table), (std::vector<unsigned int>{0, 1, 2, 3, 4}));
    // Removing cell 3 shifts the later cells down one index: the cell now at index 4 sits at 4 x
    // 40 = 160.
    EXPECT_GEOM_EQ(table->cellAtIndex(4)->getPosition(), CCPoint(0, 160));

    // Indices out of range or not shown are ignored.
    table->removeCellAtIndex(9);
    table->removeCellAtIndex(CC_INVALID_INDEX);
    table->insertCellAtIndex(10);
    table->updateCellAtIndex(12);
    EXPECT_EQ(shown(table), (std::vector<unsigned int>{0, 1, 2, 3, 4}));
    // Scrolling afterwards neither duplicates nor loses a cell.
    table->setContentOffset(CCPoint(0, -40));
    EXPECT_EQ(shown(table), (std::vector<unsigned int>{1, 2, 3, 4, 5}));
}

TEST_F(TableViewTest, TapsTouchCellsAndDragsOrSecondTouchesUnhighlight) {
    source.count = 20;
    CCTableView* table = CCTableView::create(&source, CCSize(100, 200));
    table->setPosition(CCPoint(100, 100));
    table->reloadData();
    table->setContentOffset(CCPoint(0, 0));
    table->setDelegate(&log);
    run(table);

    // At offset 0 a touch 50 points into the view lands in cell 1 (40..80). A tap highlights it,
    // unhighlights it and reports a touch.
    began(150, 150);  // 50 points into the view: cell 1
    ended(150, 150);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"highlight:1", "unhighlight:1", "touched:1"}));

    log.calls.clear();
    began(150, 150);
    // A 10-point move, past the 7-point drag threshold, unhighlights the cell, and ending the drag
    // touches nothing.
    moved(150, 160);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"highlight:1", "unhighlight:1"}));
    ended(150, 160);
    EXPECT_EQ(log.calls.size(), 2u);

    log.calls.clear();
    began(150, 150);
    ended(50, 50);  // outside the table
    // Ending outside the table leaves only the highlight: no unhighlight and no touch are
    // reported.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"highlight:1"}));

    log.calls.clear();
    auto* a = new tarra::CCTouch();
    auto* b = new tarra::CCTouch();
    a->setTouchInfo(0, 150, 640 - 150);
    b->setTouchInfo(1, 160, 640 - 150);
    table->ccTouchBegan(a, nullptr);
    table->ccTouchBegan(b, nullptr);
    // The second touch unhighlights the cell that the first touch highlighted.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"highlight:1", "unhighlight:1"}));
    table->ccTouchCancelled(a, nullptr);
    table->ccTouchCancelled(b, nullptr);
    a->release();
    b->release();
}

}  // namespace
}  // namespace control_test
