// A scroll view showing a long list of cells along one axis; only the visible cells exist as nodes
// and cells leaving the view wait in a queue for the data source to reuse them.
#pragma once

#include <set>
#include <vector>

#include "controls/CCArrayForObjectSorting.h"
#include "controls/CCScrollView.h"
#include "controls/CCTableViewCell.h"

namespace tarra::extension {

// Needed by the delegate and data source interfaces, which take the table as a parameter.
class CCTableView;

// Through _offsetFromIndex, top-down puts index 0 at the container's top and bottom-up puts it at
// the bottom.
enum CCTableViewVerticalFillOrder { kCCTableViewFillTopDown = 0, kCCTableViewFillBottomUp };

// The only required callback is tableCellTouched; the highlight and recycle hooks default to doing
// nothing.
class CCTableViewDelegate : public CCScrollViewDelegate {
public:
    virtual void tableCellTouched(CCTableView* table, CCTableViewCell* cell) = 0;
    virtual void tableCellHighlight(CCTableView*, CCTableViewCell*) {}
    virtual void tableCellUnhighlight(CCTableView*, CCTableViewCell*) {}
    // Called before the cell is reset, so it still carries the index it showed.
    virtual void tableCellWillRecycle(CCTableView*, CCTableViewCell*) {}
};

class CCTableViewDataSource {
public:
    virtual ~CCTableViewDataSource() = default;
    // By default it forwards to cellSizeForTable, so a source whose cells are all alike overrides
    // only that. A zero size would put every cached position at zero.
    virtual CCSize tableCellSizeForIndex(CCTableView* table, unsigned int idx) {
        return cellSizeForTable(table);
    }
    // The one size of every cell, for sources whose cells are all alike.
    virtual CCSize cellSizeForTable(CCTableView*) { return CCSize(0, 0); }
    // The table sets the returned cell's index, anchor and position itself. The cell may come from
    // dequeueCell.
    virtual CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) = 0;
    // A change in count reaches the cached layout only through reloadData, insertCellAtIndex or
    // removeCellAtIndex.
    virtual unsigned int numberOfCellsInTableView(CCTableView* table) = 0;
};

// The table registers itself as its own scroll delegate so that it sees every scroll.
class CCTableView : public CCScrollView, public CCScrollViewDelegate {
public:
    CCTableView();
    ~CCTableView() override;

    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size);
    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container);

    CCTableViewDataSource* getDataSource() { return m_pDataSource; }
    // Stored as a plain pointer with no retain, so the source must outlive the table.
    void setDataSource(CCTableViewDataSource* source) { m_pDataSource = source; }
    CCTableViewDelegate* getDelegate() { return m_pTableViewDelegate; }
    // Hides CCScrollView::setDelegate; the scroll view's own delegate stays the table.
    void setDelegate(CCTableViewDelegate* delegate) { m_pTableViewDelegate = delegate; }

    void setVerticalFillOrder(CCTableViewVerticalFillOrder order);
    CCTableViewVerticalFillOrder getVerticalFillOrder() { return m_eVordering; }

    bool initWithViewSize(CCSize size, CCNode* container = nullptr);
    void updateCellAtIndex(unsigned int idx);
    void insertCellAtIndex(unsigned int idx);
    void removeCellAtIndex(unsigned int idx);
    void reloadData();
    CCTableViewCell* dequeueCell();
    CCTableViewCell* cellAtIndex(unsigned int idx);

    void scrollViewDidScroll(CCScrollView* view) override;
    // Zoom does not change which cells are visible.
    void scrollViewDidZoom(CCScrollView*) override {}

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    // Layout helpers, public for the node loaders and tests.
    int _indexFromOffset(CCPoint offset);
    CCPoint _offsetFromIndex(unsigned int index);
    // Holds count + 1 entries: each cell's start, then the total length.
    const std::vector<float>& cellPositions() const { return m_vCellsPositions; }

protected:
    int __indexFromOffset(CCPoint offset);
    CCPoint __offsetFromIndex(unsigned int index);
    void _moveCellOutOfSight(CCTableViewCell* cell);
    void _setIndexForCell(unsigned int index, CCTableViewCell* cell);
    void _addCellIfNecessary(CCTableViewCell* cell);
    void _updateCellPositions();
    void _updateContentSize();
    // The used cells' indices, after insertion or removal renumbered them.
    void rebuildIndices();

    // The cell under a lone touch. It is cleared when the touch moves, ends or is cancelled, or
    // when a second finger arrives.
    CCTableViewCell* m_pTouchedCell = nullptr;
    CCTableViewVerticalFillOrder m_eVordering = kCCTableViewFillBottomUp;
    std::set<unsigned int>* m_pIndices = nullptr;
    std::vector<float> m_vCellsPositions;
    CCArrayForObjectSorting* m_pCellsUsed = nullptr;
    CCArrayForObjectSorting* m_pCellsFreed = nullptr;
    CCTableViewDataSource* m_pDataSource = nullptr;
    CCTableViewDelegate* m_pTableViewDelegate = nullptr;
    // The direction at the last offset reset; None forces the next content-size update to reset
    // the offset.
    CCScrollViewDirection m_eOldDirection = kCCScrollViewDirectionNone;
};

}  // namespace tarra::extension
