/*
 * Keeps a scroll view populated with only the cells that overlap the visible area, reusing cells
 * that scroll away. _updateCellPositions caches each cell's start offset along the scroll axis,
 * plus one final entry for the total length. _updateContentSize sizes the container from that
 * cache, and scrollViewDidScroll binary-searches it for the first and last visible index. It then
 * recycles cells outside that range into m_pCellsFreed and asks the data source for any index that
 * is missing. On-screen cells live in m_pCellsUsed, found by index through their object ID, and
 * m_pIndices mirrors the indices held there; every path that adds, recycles or renumbers cells
 * updates both.
 */
#include "controls/CCTableView.h"

#include <algorithm>

#include "base/ccMacros.h"
#include "director/CCTouch.h"

namespace tarra::extension {

namespace {
// Unchecked downcast: the two arrays only receive objects from _addCellIfNecessary,
// _moveCellOutOfSight and reloadData, each of which passes a CCTableViewCell.
CCTableViewCell* cellAt(CCArray* array, unsigned int index) {
    return static_cast<CCTableViewCell*>(array->objectAtIndex(index));
}
}  // namespace

CCTableView::CCTableView() = default;

// m_pIndices is a plain heap object owned by the table, while the two arrays were created with new
// in initWithViewSize and are released here.
CCTableView::~CCTableView() {
    delete m_pIndices;
    CC_SAFE_RELEASE(m_pCellsUsed);
    CC_SAFE_RELEASE(m_pCellsFreed);
    for (int type = 0; type <= 8; ++type) unregisterScriptHandler(type);
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size) {
    return create(dataSource, size, nullptr);
}

// _updateCellPositions and _updateContentSize both query the data source, so they can only run
// after setDataSource.
CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container) {
    auto* table = new CCTableView();
    table->initWithViewSize(size, container);
    table->autorelease();
    table->setDataSource(dataSource);
    table->_updateCellPositions();
    table->_updateContentSize();
    return table;
}

// Containers are allocated only when still null, so a second init keeps the existing ones. The
// base-class setDelegate is named explicitly because CCTableView::setDelegate sets
// m_pTableViewDelegate, not the scroll view's delegate.
bool CCTableView::initWithViewSize(CCSize size, CCNode* container) {
    if (!CCScrollView::initWithViewSize(size, container)) return false;
    if (!m_pCellsUsed) m_pCellsUsed = new CCArrayForObjectSorting();
    if (!m_pCellsFreed) m_pCellsFreed = new CCArrayForObjectSorting();
    if (!m_pIndices) m_pIndices = new std::set<unsigned int>();
    m_eVordering = kCCTableViewFillBottomUp;
    setDirection(kCCScrollViewDirectionVertical);
    CCScrollView::setDelegate(this);
    return true;
}

// Cells already placed carry positions computed for the old order, so a reload is needed only when
// some exist.
void CCTableView::setVerticalFillOrder(CCTableViewVerticalFillOrder order) {
    if (m_eVordering == order) return;
    m_eVordering = order;
    if (m_pCellsUsed->count() > 0) reloadData();
}

// Setting the old direction to None makes _updateContentSize reset the content offset as if the
// table were new. Each used cell gets the same treatment as in _moveCellOutOfSight, except that
// the used array is replaced wholesale after the loop instead of being edited while it is
// iterated.
void CCTableView::reloadData() {
    m_eOldDirection = kCCScrollViewDirectionNone;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pCellsUsed, object) {
        auto* cell = static_cast<CCTableViewCell*>(object);
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellWillRecycle(this, cell);
        m_pCellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
    }
    m_pIndices->clear();
    m_pCellsUsed->release();
    m_pCellsUsed = new CCArrayForObjectSorting();

    _updateCellPositions();
    _updateContentSize();
    // Refills the cells visible at the reset offset from the fresh layout.
    if (m_pDataSource->numberOfCellsInTableView(this) > 0) scrollViewDidScroll(this);
}

// The set answers the membership test first, so an index that is valid in the data source but not
// on screen yields null.
CCTableViewCell* CCTableView::cellAtIndex(unsigned int idx) {
    if (m_pIndices->find(idx) == m_pIndices->end()) return nullptr;
    return static_cast<CCTableViewCell*>(m_pCellsUsed->objectWithObjectID(idx));
}

// countOfItems is checked for zero first because countOfItems - 1 would wrap to the largest
// unsigned value. Any cell already showing idx is recycled before the data source is asked, so the
// source can receive it back from dequeueCell.
void CCTableView::updateCellAtIndex(unsigned int idx) {
    if (idx == CC_INVALID_INDEX) return;
    const unsigned int countOfItems = m_pDataSource->numberOfCellsInTableView(this);
    if (countOfItems == 0 || idx > countOfItems - 1) return;
    if (CCTableViewCell* cell = cellAtIndex(idx)) _moveCellOutOfSight(cell);
    CCTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
}

// If a cell is showing idx, that cell and every used cell after it in the array move up one index.
// This frees idx for the new cell. Example: used cells 3, 4, 5 and an insert at 4 give array
// position 1, so 4 becomes 5 and 5 becomes 6, and then a new cell is made for 4. rebuildIndices
// follows because m_pIndices still holds the old numbers.
void CCTableView::insertCellAtIndex(unsigned int idx) {
    if (idx == CC_INVALID_INDEX) return;
    const unsigned int countOfItems = m_pDataSource->numberOfCellsInTableView(this);
    if (countOfItems == 0 || idx > countOfItems - 1) return;
    if (CCTableViewCell* cell = cellAtIndex(idx)) {
        const unsigned int newIdx = m_pCellsUsed->indexOfSortedObject(cell);
        for (unsigned int i = newIdx; i < m_pCellsUsed->count(); ++i) {
            CCTableViewCell* moved = cellAt(m_pCellsUsed, i);
            _setIndexForCell(moved->getIdx() + 1, moved);
        }
        rebuildIndices();
    }
    CCTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
    // The data source's count has grown, so the cached positions and the content length are
    // recomputed.
    _updateCellPositions();
    _updateContentSize();
}

// Acts only when the cell is on screen. newIdx is read before the cell leaves the array, so
// afterwards it names the first cell that followed it. The loop then lowers each later cell's
// index from the back. Example: used cells 3, 4, 5 and a removal at 4 give newIdx 1; the array
// becomes [3, 5] and 5 is renumbered to 4.
void CCTableView::removeCellAtIndex(unsigned int idx) {
    if (idx == CC_INVALID_INDEX) return;
    const unsigned int countOfItems = m_pDataSource->numberOfCellsInTableView(this);
    if (countOfItems == 0 || idx > countOfItems - 1) return;
    CCTableViewCell* cell = cellAtIndex(idx);
    if (!cell) return;
    const unsigned int newIdx = m_pCellsUsed->indexOfSortedObject(cell);
    _moveCellOutOfSight(cell);
    m_pIndices->erase(idx);
    // Positions are recomputed before renumbering, so the moved cells are placed using the
    // shortened layout.
    _updateCellPositions();
    for (unsigned int i = m_pCellsUsed->count(); i > newIdx; --i) {
        CCTableViewCell* moved = cellAt(m_pCellsUsed, i - 1);
        _setIndexForCell(moved->getIdx() - 1, moved);
    }
    rebuildIndices();
}

void CCTableView::rebuildIndices() {
    m_pIndices->clear();
    for (unsigned int i = 0; i < m_pCellsUsed->count(); ++i)
        m_pIndices->insert(cellAt(m_pCellsUsed, i)->getIdx());
}

// Takes the oldest recycled cell, or null when none are queued. The retain before removal keeps
// the cell alive once the array drops it, and autorelease hands the caller an object that outlives
// this call until the pool drains.
CCTableViewCell* CCTableView::dequeueCell() {
    if (m_pCellsFreed->count() == 0) return nullptr;
    CCTableViewCell* cell = cellAt(m_pCellsFreed, 0);
    cell->retain();
    m_pCellsFreed->removeObjectAtIndex(0);
    cell->autorelease();
    return cell;
}

// The cell's idx must already be set, through _setIndexForCell, because both the sorted insert and
// m_pIndices key on it.
void CCTableView::_addCellIfNecessary(CCTableViewCell* cell) {
    if (cell->getParent() != getContainer()) getContainer()->addChild(cell);
    m_pCellsUsed->insertSortedObject(cell);
    m_pIndices->insert(cell->getIdx());
}

// Reads the final cached entry, the end of the last cell, so _updateCellPositions must have run
// for the same count. The other axis takes the view size. Example: three cells of height 40 in a
// 320 by 100 vertical view give a content size of 320 by 120.
void CCTableView::_updateContentSize() {
    CCSize size(0, 0);
    const unsigned int cellsCount = m_pDataSource->numberOfCellsInTableView(this);
    if (cellsCount > 0) {
        const float maxPosition = m_vCellsPositions[cellsCount];
        if (getDirection() == kCCScrollViewDirectionHorizontal) {
            size = CCSize(maxPosition, m_tViewSize.height);
        } else {
            size = CCSize(m_tViewSize.width, maxPosition);
        }
    }
    setContentSize(size);

    // The offset is reset only when the direction differs from the last reset, or after reloadData
    // has set it to None. Horizontal tables go to zero and vertical ones to minContainerOffset's
    // y.
    if (m_eOldDirection != m_eDirection) {
        if (m_eDirection == kCCScrollViewDirectionHorizontal) {
            setContentOffset(CCPoint(0, 0));
        } else {
            setContentOffset(CCPoint(0, minContainerOffset().y));
        }
        m_eOldDirection = m_eDirection;
    }
}

// Top-down order mirrors y inside the container. Example: container height 120, with cell 0
// starting at 0 and 40 high, gives y = 120 - 0 - 40 = 80, so index 0 sits at the top.
CCPoint CCTableView::_offsetFromIndex(unsigned int index) {
    CCPoint offset = __offsetFromIndex(index);
    const CCSize cellSize = m_pDataSource->tableCellSizeForIndex(this, index);
    if (m_eVordering == kCCTableViewFillTopDown) {
        offset.y = getContainer()->getContentSize().height - offset.y - cellSize.height;
    }
    return offset;
}

CCPoint CCTableView::__offsetFromIndex(unsigned int index) {
    if (getDirection() == kCCScrollViewDirectionHorizontal) return CCPoint(m_vCellsPositions[index], 0.0f);
    return CCPoint(0.0f, m_vCellsPositions[index]);
}

// The y mirror undoes _offsetFromIndex's flip, so the search runs on unflipped positions. Offsets
// past the last cell give -1.
int CCTableView::_indexFromOffset(CCPoint offset) {
    const int maxIdx = int(m_pDataSource->numberOfCellsInTableView(this)) - 1;
    if (m_eVordering == kCCTableViewFillTopDown) {
        offset.y = getContainer()->getContentSize().height - offset.y;
    }
    int index = __indexFromOffset(offset);
    if (index != -1) {
        index = std::max(0, index);
        if (index > maxIdx) index = -1;
    }
    return index;
}

// Binary search over the [start, end] spans, where a shared boundary matches whichever span is
// probed first. Example: with positions 0, 40, 80, 120, a search for 50 probes index 1 and returns
// it. A search for 130 ends with low 3 and returns -1, while a search for -10 ends with low 0 and
// returns 0.
int CCTableView::__indexFromOffset(CCPoint offset) {
    int low = 0;
    int high = int(m_pDataSource->numberOfCellsInTableView(this)) - 1;
    const float search = getDirection() == kCCScrollViewDirectionHorizontal ? offset.x : offset.y;
    while (high >= low) {
        const int index = low + (high - low) / 2;
        const float cellStart = m_vCellsPositions[size_t(index)];
        const float cellEnd = m_vCellsPositions[size_t(index) + 1];
        if (search >= cellStart && search <= cellEnd) return index;
        if (search < cellStart) {
            high = index - 1;
        } else {
            low = index + 1;
        }
    }
    return low <= 0 ? 0 : -1;
}

// The delegate hears of the cell before it changes. The cell joins the free queue before it leaves
// the used array, so one array always holds it. Its idx is erased from the set before reset
// overwrites it with CC_INVALID_INDEX.
void CCTableView::_moveCellOutOfSight(CCTableViewCell* cell) {
    if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellWillRecycle(this, cell);
    m_pCellsFreed->addObject(cell);
    m_pCellsUsed->removeSortedObject(cell);
    m_pIndices->erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

// Anchor (0, 0) makes the cached offset the cell's bottom-left corner.
void CCTableView::_setIndexForCell(unsigned int index, CCTableViewCell* cell) {
    cell->setAnchorPoint(CCPoint(0, 0));
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
}

// Entry i is the start of cell i and entry n is the total length. Example: heights 40, 30 and 50
// give 0, 40, 70, 120. With no cells the vector keeps a single zero.
void CCTableView::_updateCellPositions() {
    const unsigned int cellsCount = m_pDataSource->numberOfCellsInTableView(this);
    m_vCellsPositions.resize(cellsCount + 1, 0.0f);
    if (cellsCount == 0) return;
    float currentPos = 0;
    for (unsigned int i = 0; i < cellsCount; ++i) {
        m_vCellsPositions[i] = currentPos;
        const CCSize cellSize = m_pDataSource->tableCellSizeForIndex(this, i);
        currentPos += getDirection() == kCCScrollViewDirectionHorizontal ? cellSize.width : cellSize.height;
    }
    m_vCellsPositions[cellsCount] = currentPos;
}

void CCTableView::scrollViewDidScroll(CCScrollView*) {
    const unsigned int countOfItems = m_pDataSource->numberOfCellsInTableView(this);
    if (countOfItems == 0) return;
    if (m_pTableViewDelegate) m_pTableViewDelegate->scrollViewDidScroll(this);

    const unsigned int maxIdx = countOfItems - 1;
    // Negating the content offset gives the view's origin in container space. View sizes are
    // divided by the container's scale to convert them to container units.
    CCPoint offset = -getContentOffset();
    const float scaleX = getContainer()->getScaleX();
    const float scaleY = getContainer()->getScaleY();
    // In top-down order the first visible index lies at the view's top edge, and the last visible
    // index at its bottom edge.
    if (m_eVordering == kCCTableViewFillTopDown) offset.y = offset.y + m_tViewSize.height / scaleY;

    int found = _indexFromOffset(offset);
    // -1 means the offset is past the end, so the start clamps to the last index.
    const unsigned int startIdx = found == -1 ? countOfItems - 1 : unsigned(found);

    if (m_eVordering == kCCTableViewFillTopDown) {
        offset.y -= m_tViewSize.height / scaleY;
    } else {
        offset.y += m_tViewSize.height / scaleY;
    }
    offset.x += m_tViewSize.width / scaleX;

    found = _indexFromOffset(offset);
    const unsigned int endIdx = found == -1 ? countOfItems - 1 : unsigned(found);

    // These loops treat the first and last entries of m_pCellsUsed as the lowest and highest
    // indices. The back loop stops at any idx above maxIdx.
    while (m_pCellsUsed->count() > 0) {
        CCTableViewCell* cell = cellAt(m_pCellsUsed, 0);
        if (cell->getIdx() >= startIdx) break;
        _moveCellOutOfSight(cell);
    }
    while (m_pCellsUsed->count() > 0) {
        CCTableViewCell* cell = static_cast<CCTableViewCell*>(m_pCellsUsed->lastObject());
        const unsigned int idx = cell->getIdx();
        if (!(idx <= maxIdx && idx > endIdx)) break;
        _moveCellOutOfSight(cell);
    }
    // Example: positions 0, 40, 80, 120, a view 60 high, bottom-up order and content offset y of
    // -30. The search gives start 0 at y 30 and end 2 at y 90, so cells 0 to 2 are kept or
    // created.
    for (unsigned int i = startIdx; i <= endIdx; ++i) {
        if (m_pIndices->find(i) != m_pIndices->end()) continue;
        updateCellAtIndex(i);
    }
}

bool CCTableView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!isVisible()) return false;
    // The base call runs first so that m_pTouches already includes this touch.
    const bool touchResult = CCScrollView::ccTouchBegan(touch, event);
    if (m_pTouches->count() == 1) {
        const CCPoint point = getContainer()->convertTouchToNodeSpace(touch);
        // The touch is mapped to a cell by its scroll-axis coordinate in container space.
        const int index = _indexFromOffset(point);
        m_pTouchedCell = index == -1 ? nullptr : cellAtIndex(unsigned(index));
        if (m_pTouchedCell && m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellHighlight(this, m_pTouchedCell);
    } else if (m_pTouchedCell) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = nullptr;
    }
    return touchResult;
}

void CCTableView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    CCScrollView::ccTouchMoved(touch, event);
    // Once the base class reports a drag, the touch is a scroll rather than a tap.
    if (m_pTouchedCell && isTouchMoved()) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = nullptr;
    }
}

void CCTableView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (!isVisible()) return;
    if (m_pTouchedCell) {
        CCRect bb = boundingBox();
        // boundingBox is in the parent's space, so its origin is converted to world space to
        // compare with the touch location.
        if (m_parent) bb.origin = m_parent->convertToWorldSpace(bb.origin);
        if (bb.containsPoint(touch->getLocation()) && m_pTableViewDelegate) {
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
            m_pTableViewDelegate->tableCellTouched(this, m_pTouchedCell);
        }
        m_pTouchedCell = nullptr;
    }
    CCScrollView::ccTouchEnded(touch, event);
}

void CCTableView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    CCScrollView::ccTouchCancelled(touch, event);
    if (m_pTouchedCell) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = nullptr;
    }
}

}  // namespace tarra::extension
