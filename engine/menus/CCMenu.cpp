/*
 * A touch-driven menu layer that holds menu items as children. It follows one touch at a time,
 * highlights the item under the finger and activates it on release, and can lay the items out in a
 * line or a grid centred on its origin. initWithArray sizes the menu to the window and sets up
 * one-by-one touch handling. The touch handlers move between the waiting and tracking states:
 * began selects an item, moved switches the highlight, and ended or cancelled clears it. The touch
 * handlers, removeChild and onExit all share the selected-item pointer.
 */
#include "menus/CCMenu.h"

#include <cmath>
#include <limits>
#include <vector>

#include "director/CCDirector.h"
#include "director/CCTouch.h"
#include "director/CCTouchDispatcher.h"
#include "platform/CCCommon.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// This is the gap used by the alignment calls that take no padding.
constexpr float kDefaultPadding = 5.0f;

CCNode* nodeAt(CCArray* children, unsigned int i) { return static_cast<CCNode*>(children->objectAtIndex(i)); }

// The larger of the running maximum and h, truncated; a NaN h keeps the maximum.
unsigned int maxTruncated(unsigned int current, float h) {
    // For example, a current value of 40 with h = 52.7 gives 52, and h = 30 keeps 40.
    if (!(h > static_cast<float>(current))) return current;
    // Heights at or above the unsigned range clamp to its maximum instead of being cast out of
    // range.
    if (h >= 4294967295.0f) return std::numeric_limits<unsigned int>::max();
    return static_cast<unsigned int>(h);
}

// The positive counts of a grid layout; zero and negative counts are skipped.
std::vector<unsigned int> gridCounts(CCArray* counts, const char* caller, unsigned int items) {
    std::vector<unsigned int> out;
    unsigned int total = 0;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(counts, object) {
        const int value = static_cast<CCInteger*>(object)->getValue();
        if (value <= 0) continue;
        out.push_back(static_cast<unsigned int>(value));
        total += static_cast<unsigned int>(value);
    }
    // A mismatch is only logged; the grid layouts stop placing items once the counts run out.
    if (total != items)
        CCLog("%s: the counts cover %u places for %u items; items beyond them stay where they are", caller,
              total, items);
    return out;
}

// One line of children centred on the origin, scaled sizes apart: a column runs down from the top,
// a row runs right from the left.
void alignInLine(CCArray* children, float padding, bool vertical) {
    auto extent = [vertical](CCNode* child) {
        const CCSize& size = child->getContentSize();
        // The extent along the line includes the child's scale, so scaled children get room for
        // their drawn size.
        return vertical ? size.height * child->getScaleY() : size.width * child->getScaleX();
    };
    // Starting at -padding counts one gap fewer than there are children; for example, heights 10
    // and 20 with padding 5 total -5 + 15 + 25 = 35.
    float total = -padding;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(children, object) { total += extent(static_cast<CCNode*>(object)) + padding; }

    const float step = vertical ? -1.0f : 1.0f;
    // The cursor starts at one end of the line; for a column that is the top, +17.5 in the
    // example, and it runs downward.
    float cursor = -step * total / 2.0f;
    CCARRAY_FOREACH(children, object) {
        CCNode* child = static_cast<CCNode*>(object);
        const float e = extent(child);
        // Each centre is half the child's extent past the cursor. In the example the first centre
        // is 12.5 and the cursor moves to 2.5, so the second centre is -7.5 and the line spans
        // 17.5 to -17.5.
        const float along = cursor + step * e / 2.0f;
        child->setPosition(vertical ? CCPoint(0, along) : CCPoint(along, 0));
        cursor += step * (e + padding);
    }
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

CCMenu* CCMenu::create() { return createWithArray(nullptr); }

// CCMenuItem pointers are read from args until a null one; a null firstItem gives an empty menu
// without reading args.
CCMenu* CCMenu::createWithItems(CCMenuItem* firstItem, va_list args) {
    CCArray* items = nullptr;
    if (firstItem) {
        items = CCArray::createWithObject(firstItem);
        while (CCMenuItem* item = va_arg(args, CCMenuItem*)) items->addObject(item);
    }
    return createWithArray(items);
}

CCMenu* CCMenu::createWithItem(CCMenuItem* item) { return create(item, nullptr); }

CCMenu* CCMenu::createWithArray(CCArray* arrayOfItems) {
    return ccAutoreleaseIfInitialised(new CCMenu(),
                                      [&](CCMenu* menu) { return menu->initWithArray(arrayOfItems); });
}

bool CCMenu::init() { return initWithArray(nullptr); }

bool CCMenu::initWithArray(CCArray* arrayOfItems) {
    if (!CCLayer::init()) return false;
    setTouchPriority(kCCMenuHandlerPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;

    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    // Because the anchor point is ignored for positioning, placing the menu at half the window
    // puts its origin at the window centre, which is the point every layout below centres the
    // items on.
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(size);
    setPosition(CCPoint(size.width / 2, size.height / 2));

    // Increasing z orders keep the array's order among the children.
    int z = 0;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(arrayOfItems, object) { addChild(static_cast<CCNode*>(object), z++); }

    // The menu starts waiting with nothing selected, the only state in which ccTouchBegan accepts
    // a touch.
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool CCMenu::isEnabled() { return m_bEnabled; }

void CCMenu::setEnabled(bool enabled) { m_bEnabled = enabled; }

// ---- children -----------------------------------------------------------------------------------

void CCMenu::addChild(CCNode* child) { CCLayerRGBA::addChild(child); }

void CCMenu::addChild(CCNode* child, int zOrder) { CCLayerRGBA::addChild(child, zOrder); }

void CCMenu::addChild(CCNode* child, int zOrder, int tag) { CCLayerRGBA::addChild(child, zOrder, tag); }

void CCMenu::removeChild(CCNode* child, bool cleanup) {
    // Clearing the selection keeps the touch handlers from reaching an item that is no longer a
    // child.
    if (child == m_pSelectedItem) m_pSelectedItem = nullptr;
    CCLayerRGBA::removeChild(child, cleanup);
}

void CCMenu::onExit() {
    // Leaving mid-touch would otherwise leave the item highlighted and the menu stuck in the
    // tracking state, where ccTouchBegan refuses every later touch.
    if (m_eState == kCCMenuStateTrackingTouch) {
        if (m_pSelectedItem) {
            m_pSelectedItem->unselected();
            m_pSelectedItem = nullptr;
        }
        m_eState = kCCMenuStateWaiting;
    }
    CCLayerRGBA::onExit();
}

// ---- touches ------------------------------------------------------------------------------------

void CCMenu::registerWithTouchDispatcher() {
    // Passing true swallows the touches this menu claims, so lower-priority handlers do not
    // receive them.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCMenu::setHandlerPriority(int priority) {
    CCDirector::sharedDirector()->getTouchDispatcher()->setPriority(priority, this);
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
    const CCPoint location = touch->getLocation();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_children, object) {
        auto* item = dynamic_cast<CCMenuItem*>(object);
        // Children that are not menu items, or that are hidden or disabled, are skipped; the first
        // match in child order wins.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const CCPoint local = item->convertToNodeSpace(location);
        CCRect area = item->rect();
        // convertToNodeSpace gives coordinates relative to the item's own origin, so the item's
        // rect is moved to zero before the test.
        area.origin = CCPointZero;
        if (area.containsPoint(local)) return item;
    }
    return nullptr;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_eState != kCCMenuStateWaiting || !m_visible || !m_bEnabled) return false;
    // A hidden ancestor hides the menu on screen even when m_visible is set, so the touch is
    // refused.
    for (CCNode* ancestor = m_parent; ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    m_pSelectedItem = itemForTouch(touch);
    // Returning false leaves the touch to other handlers; returning true claims it, so the moved,
    // ended and cancelled callbacks arrive here.
    if (!m_pSelectedItem) return false;
    m_pSelectedItem->selected();
    m_eState = kCCMenuStateTrackingTouch;
    return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent*) {
    // Dragging off every item leaves nothing selected and dragging back selects again, so only the
    // item under the finger at release is activated.
    CCMenuItem* item = itemForTouch(touch);
    if (item == m_pSelectedItem) return;
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_pSelectedItem = item;
    if (m_pSelectedItem) m_pSelectedItem->selected();
}

void CCMenu::ccTouchEnded(CCTouch*, CCEvent*) {
    m_eState = kCCMenuStateWaiting;
    if (!m_pSelectedItem) return;
    // The callback may remove the item from the menu; it must outlive its own activation.
    CCMenuItem* item = m_pSelectedItem;
    item->retain();
    item->unselected();
    item->activate();
    item->release();
}

void CCMenu::ccTouchCancelled(CCTouch*, CCEvent*) {
    // A cancelled touch unhighlights the item but never activates it.
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_eState = kCCMenuStateWaiting;
}

// ---- layout -------------------------------------------------------------------------------------

void CCMenu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void CCMenu::alignItemsVerticallyWithPadding(float padding) { alignInLine(m_children, padding, true); }

void CCMenu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void CCMenu::alignItemsHorizontallyWithPadding(float padding) { alignInLine(m_children, padding, false); }

CCArray* CCMenu::countsUpToZero(std::initializer_list<unsigned int> counts) {
    CCArray* array = CCArray::createWithCapacity(static_cast<unsigned int>(counts.size()));
    for (unsigned int count : counts) {
        // A zero ends the list; for example, {3, 2, 0, 4} gives an array holding 3 and 2.
        if (count == 0) break;
        array->addObject(CCInteger::create(static_cast<int>(count)));
    }
    return array;
}

// Rows spread across the window: each row's n items sit at the n inner points of the width cut
// into n + 1 parts, hanging from the row's top line; rows are 5 apart below their tallest item.
void CCMenu::alignItemsInColumnsWithArray(CCArray* rowsArray) {
    const unsigned int n = getChildrenCount();
    const std::vector<unsigned int> rows = gridCounts(rowsArray, "CCMenu::alignItemsInColumns", n);

    // The first pass totals the row heights, and starting at -5 drops the gap after the last row.
    // For example, rows {2, 1} with heights 30 and 40, then 20, give -5 + 45 + 25 = 65.
    int height = -5;
    unsigned int row = 0, rowHeight = 0, columnsOccupied = 0;
    for (unsigned int i = 0; i < n && row < rows.size(); ++i) {
        rowHeight = maxTruncated(rowHeight, nodeAt(m_children, i)->getContentSize().height);
        if (++columnsOccupied >= rows[row]) {
            height += static_cast<int>(rowHeight) + 5;
            columnsOccupied = rowHeight = 0;
            ++row;
        }
    }
    // A last row the items do not fill still takes its height.
    if (columnsOccupied > 0) height += static_cast<int>(rowHeight) + 5;

    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    row = rowHeight = columnsOccupied = 0;
    unsigned int rowColumns = 0;
    float w = 0.0f, x = 0.0f;
    // The total is halved as an integer, so 65 gives y = 32, the top line of the first row.
    float y = static_cast<float>(height / 2);
    for (unsigned int i = 0; i < n && row < rows.size(); ++i) {
        CCNode* child = nodeAt(m_children, i);
        if (rowColumns == 0) {
            // Each row splits the window width into rowColumns + 1 parts. For example, 3 items on
            // a 480-wide window sit at x = 120, 240 and 360, which the shift by half the width
            // turns into -120, 0 and 120.
            rowColumns = rows[row];
            w = winSize.width / static_cast<float>(rowColumns + 1);
            x = w;
        }
        const float h = child->getContentSize().height;
        rowHeight = maxTruncated(rowHeight, h);
        // Each item hangs half its height below the row's top line. In the example, the first
        // row's items sit at 17 and 12, and the next row starts at 32 - 45 = -13.
        child->setPosition(CCPoint(x - winSize.width / 2, y - h / 2));
        x += w;
        if (++columnsOccupied >= rowColumns) {
            y -= static_cast<float>(rowHeight + 5);
            columnsOccupied = rowColumns = rowHeight = 0;
            ++row;
        }
    }
}

// Columns side by side: the totals count 10 between columns and each item's height + 5, while the
// placement steps 5 across and an item's height + 10 down; each column starts at its total height
// above the bottom edge.
void CCMenu::alignItemsInRowsWithArray(CCArray* columnsArray) {
    const unsigned int n = getChildrenCount();
    const std::vector<unsigned int> columns = gridCounts(columnsArray, "CCMenu::alignItemsInRows", n);

    std::vector<unsigned int> columnWidths, columnHeights;
    // Starting at -10 and -5 drops the gap after the last column and after each column's last
    // item.
    int width = -10, columnHeight = -5;
    unsigned int column = 0, columnWidth = 0, rowsOccupied = 0;
    auto closeColumn = [&] {
        columnWidths.push_back(columnWidth);
        columnHeights.push_back(static_cast<unsigned int>(columnHeight));
        width += static_cast<int>(columnWidth) + 10;
        rowsOccupied = columnWidth = 0;
        columnHeight = -5;
        ++column;
    };
    for (unsigned int i = 0; i < n && column < columns.size(); ++i) {
        const CCSize& size = nodeAt(m_children, i)->getContentSize();
        columnWidth = maxTruncated(columnWidth, size.width);
        // Each item's height plus 5 is truncated separately; for example, heights 20 and 30 in one
        // column give -5 + 25 + 35 = 55.
        columnHeight += static_cast<int>(size.height + 5);
        if (++rowsOccupied >= columns[column]) closeColumn();
    }
    // A last column the items do not fill still gets its width and height.
    if (rowsOccupied > 0) closeColumn();

    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    column = columnWidth = rowsOccupied = 0;
    unsigned int columnRows = 0;
    // The total width is halved as an integer to centre the block; a single column 60 wide gives
    // width 60 and x = -30.
    float x = static_cast<float>(-width / 2);
    float y = 0.0f;
    for (unsigned int i = 0; i < n && column < columnWidths.size(); ++i) {
        CCNode* child = nodeAt(m_children, i);
        if (columnRows == 0) {
            columnRows = columns[column];
            // Each column restarts at its own recorded height.
            y = static_cast<float>(columnHeights[column]);
        }
        const CCSize& size = child->getContentSize();
        columnWidth = maxTruncated(columnWidth, size.width);
        // Items are centred on the column's recorded width, halved as an integer. In the example
        // both items get x = 0 and y values of 55 and 25, each lowered by half the window height.
        child->setPosition(CCPoint(x + static_cast<float>(columnWidths[column] / 2), y - winSize.height / 2));
        y -= size.height + 10;
        if (++rowsOccupied >= columnRows) {
            // The next column starts 5 past this column's width, which is measured again during
            // placement.
            x += static_cast<float>(columnWidth + 5);
            rowsOccupied = columnRows = columnWidth = 0;
            ++column;
        }
    }
}

}  // namespace tarra
