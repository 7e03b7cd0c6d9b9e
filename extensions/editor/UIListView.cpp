/*
 * A scrolling list that shows a long run of data with a fixed set of item widgets, recycling items
 * that scroll out of view. initChildWithDataLength gives each child a data index through the
 * init-child callback and queues the children in row order in m_pChildPool, with m_nBeginIndex and
 * m_nEndIndex holding the data range on show. Presses, moves and releases, direct or intercepted
 * from children, shift every item along the list axis through scrollChildren. Items that pass a
 * boundary are gathered by collectOverChildren, refilled in recycle through the update-child
 * callback and moved to the far end by setLoopPosition. After a release, update carries the scroll
 * on with a speed that decays each frame until it reaches zero or a data end.
 */
#include "editor/UIListView.h"

#include <algorithm>
#include <cmath>

#include "base/CCArray.h"
#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

namespace {
// A slide timed at or below this many seconds (dt summed while pressed) starts no inertial scroll.
constexpr float kInertiaMinSlideTime = 0.016f;
// The measured slide speed is divided by this to give the starting inertial speed.
constexpr float kInertiaSpeedDivisor = 4.0f;

// Retained so the array outlives the current autorelease pool; the destructor releases it.
CCArray* newRetainedArray() {
    CCArray* array = CCArray::create();
    array->retain();
    return array;
}
}  // namespace

UIListView::UIListView() = default;

// The pools are emptied before the arrays are released; every array stays null until init runs,
// hence the checks.
UIListView::~UIListView() {
    for (CCArray* array : {m_pUpdatePool, m_pChildPool}) {
        if (array != nullptr) {
            array->removeAllObjects();
        }
    }
    for (CCArray* array : {m_pChildPool, m_pUpdatePool, m_overTopArray, m_overBottomArray, m_overLeftArray,
                           m_overRightArray}) {
        CC_SAFE_RELEASE(array);
    }
    m_pEventListener = nullptr;
    m_pInitChildListener = nullptr;
    m_pUpdateChildListener = nullptr;
}

UIListView* UIListView::create() { return ccCreateInitialised<UIListView>(); }

// Per-frame updates drive both the inertial scroll and the slide timer, and clipping hides items
// while they are scrolled past the edges.
bool UIListView::init() {
    if (!UILayout::init()) {
        return false;
    }
    setUpdateEnabled(true);
    setTouchEnabled(true);
    setClippingEnabled(true);
    m_pChildPool = newRetainedArray();
    m_pUpdatePool = newRetainedArray();
    m_overTopArray = newRetainedArray();
    m_overBottomArray = newRetainedArray();
    m_overLeftArray = newRetainedArray();
    m_overRightArray = newRetainedArray();
    return true;
}

const char* UIListView::getDescription() const { return "ListView"; }
void UIListView::setClippingEnabled(bool enabled) { UILayout::setClippingEnabled(enabled); }
void UIListView::setClippingEnable(bool enabled) { setClippingEnabled(enabled); }
// Items are placed by scrolling and recycling, so the container's layout pass does nothing here.
void UIListView::doLayout() {}

// Only the top and right boundaries follow the size; resetProperty measures nothing while the
// boundary for its axis is still zero, so the list must be sized before its spacing can be taken.
void UIListView::onSizeChanged() {
    UILayout::onSizeChanged();
    m_fTopBoundary = m_size.height;
    m_fRightBoundary = m_size.width;
}

// No bounds check: index must be below the child count.
UIWidget* UIListView::childAt(unsigned int index) {
    return static_cast<UIWidget*>(getChildren()->objectAtIndex(index));
}

// Spacing is re-measured from the children's positions at each add, so an item's position should
// be set before it is added.
bool UIListView::addChild(UIWidget* child) {
    UILayout::addChild(child);
    resetProperty();
    return true;
}

// The pools are cleaned before the base removal runs; the spacing is re-measured only when that
// removal succeeds.
bool UIListView::removeChild(UIWidget* child) {
    // A removed item no longer takes rows: it leaves the active list and the pool too.
    if (m_pChildPool != nullptr && child != nullptr) {
        m_pChildPool->removeObject(child);
        m_pUpdatePool->removeObject(child);
    }
    if (!UIWidget::removeChild(child)) {
        return false;
    }
    resetProperty();
    return true;
}

void UIListView::removeAllChildren() {
    m_pUpdatePool->removeAllObjects();
    m_pChildPool->removeAllObjects();
    UIWidget::removeAllChildren();
}

// Measures d0, the gap from the boundary to the first child, and the spacing between the first two
// children. Vertical example: top boundary 400 and first child's top 380 give d0 = 20; first y 350
// and second y 290 give spacing 60. With one child the spacing keeps its previous value.
void UIListView::resetProperty() {
    CCArray* children = getChildren();
    if (children == nullptr || children->count() == 0) {
        return;
    }
    const bool horizontal = m_eDirection == LISTVIEW_DIR_HORIZONTAL;
    if (horizontal ? m_fRightBoundary == 0.0f : m_fTopBoundary == 0.0f) {
        return;
    }
    UIWidget* first = childAt(0);
    m_fDisBoundaryToChild_0 =
        horizontal ? first->getLeftInParent() - m_fLeftBoundary : m_fTopBoundary - first->getTopInParent();
    if (children->count() >= 2) {
        UIWidget* second = childAt(1);
        m_fDisBetweenChild = horizontal ? second->getPosition().x - first->getPosition().x
                                        : first->getPosition().y - second->getPosition().y;
    }
}

// The child callback gets only the list and reads the item and data index from the list's state;
// then the general listener gets the event type. Either may be unset.
void UIListView::fireChildEvent(CCObject* target, SEL_ListViewChildEvent selector, ListViewEventType type) {
    if (target != nullptr && selector != nullptr) {
        (target->*selector)(this);
    }
    if (m_pEventListener != nullptr && m_pfnEventSelector != nullptr) {
        (m_pEventListener->*m_pfnEventSelector)(this, type);
    }
}

// Each child in child order gets data index i through the init event and joins the pool in that
// order; the length is only stored. Example: 5 children with length 100 give begin 0 and end 4.
void UIListView::initChildWithDataLength(int length) {
    m_nDataLength = length;
    m_nBeginIndex = 0;
    m_nEndIndex = 0;
    CCArray* children = getChildren();
    const unsigned int count = children->count();
    for (unsigned int i = 0; i < count; ++i) {
        UIWidget* child = childAt(i);
        m_pUpdateChild = child;
        m_nUpdateDataIndex = static_cast<int>(i);
        fireChildEvent(m_pInitChildListener, m_pfnInitChildSelector, LISTVIEW_EVENT_INIT_CHILD);
        m_pChildPool->addObject(child);
        m_nEndIndex = static_cast<int>(i);
    }
}

// Returns the first pooled item when moving right or down and the last when moving left or up;
// null for an empty pool or a move direction that does not match the axis.
UIWidget* UIListView::getCheckPositionChild() {
    const unsigned int count = m_pChildPool->count();
    if (count == 0) {
        return nullptr;
    }
    const bool horizontal = m_eDirection == LISTVIEW_DIR_HORIZONTAL;
    const bool vertical = m_eDirection == LISTVIEW_DIR_VERTICAL;
    if ((horizontal && m_eMoveDirection == LISTVIEW_MOVE_DIR_RIGHT) ||
        (vertical && m_eMoveDirection == LISTVIEW_MOVE_DIR_DOWN)) {
        return static_cast<UIWidget*>(m_pChildPool->objectAtIndex(0));
    }
    if ((horizontal && m_eMoveDirection == LISTVIEW_MOVE_DIR_LEFT) ||
        (vertical && m_eMoveDirection == LISTVIEW_MOVE_DIR_UP)) {
        return static_cast<UIWidget*>(m_pChildPool->lastObject());
    }
    return nullptr;
}

// Any direction other than horizontal, including none, uses y.
float UIListView::axisCoordinate(const CCPoint& nodePoint) const {
    return m_eDirection == LISTVIEW_DIR_HORIZONTAL ? nodePoint.x : nodePoint.y;
}

// Points are taken in the container node's space so that press, move and release compare directly.
// With children present, a press stops any inertia and starts timing the slide.
void UIListView::handlePress(const CCPoint& touchPoint) {
    const CCPoint nsp = getContainerNode()->convertToNodeSpace(touchPoint);
    m_fTouchStartLocation = axisCoordinate(nsp);
    m_fTouchMoveStartLocation = m_fTouchStartLocation;
    if (getChildren()->count() > 0) {
        m_bAutoScroll = false;
        m_fAutoScrollOriginalSpeed = 0.0f;
        m_bBePressed = true;
        m_fSlidTime = 0.0f;
    }
    if (m_eDirection == LISTVIEW_DIR_HORIZONTAL) {
        m_overLeftArray->removeAllObjects();
        m_overRightArray->removeAllObjects();
    } else {
        m_overTopArray->removeAllObjects();
        m_overBottomArray->removeAllObjects();
    }
}

// The offset is the step since the previous move, not since the press: y 100 then 112 gives +12
// and UP. A zero step keeps the previous direction.
void UIListView::handleMove(const CCPoint& touchPoint) {
    const float coordinate = axisCoordinate(getContainerNode()->convertToNodeSpace(touchPoint));
    const float offset = coordinate - m_fTouchMoveStartLocation;
    m_fTouchMoveStartLocation = coordinate;
    const bool horizontal = m_eDirection == LISTVIEW_DIR_HORIZONTAL;
    if (offset < 0.0f) {
        m_eMoveDirection = horizontal ? LISTVIEW_MOVE_DIR_LEFT : LISTVIEW_MOVE_DIR_DOWN;
    } else if (offset > 0.0f) {
        m_eMoveDirection = horizontal ? LISTVIEW_MOVE_DIR_RIGHT : LISTVIEW_MOVE_DIR_UP;
    }
    scrollChildren(offset);
}

void UIListView::handleRelease(const CCPoint& touchPoint) {
    m_fTouchEndLocation = axisCoordinate(getContainerNode()->convertToNodeSpace(touchPoint));
    endRecordSlide();
}

// Inertial speed = |end − start| / slide time / 4. Example: 120 units over 0.2 s gives 600, then
// 150 units per second. The inertia follows the last move direction, not the sign of the whole
// slide.
void UIListView::endRecordSlide() {
    if (getChildren()->count() == 0 || m_fSlidTime <= kInertiaMinSlideTime) {
        return;
    }
    m_fAutoScrollOriginalSpeed =
        std::fabs(m_fTouchEndLocation - m_fTouchStartLocation) / m_fSlidTime / kInertiaSpeedDivisor;
    m_bAutoScroll = true;
    m_bBePressed = false;
    m_fSlidTime = 0.0f;
}

// States are 0 press, 1 move and 2 release. A child's move scrolls the list only once the touch
// has gone further along the axis than m_fChildFocusCancelOffset from where it started; that child
// then loses focus. Smaller moves stay with the child.
void UIListView::interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    switch (handleState) {
        case 0:
            handlePress(touchPoint);
            break;
        case 1: {
            float travelled = 0.0f;
            if (m_eDirection == LISTVIEW_DIR_HORIZONTAL) {
                travelled = std::fabs(sender->getTouchStartPos().x - touchPoint.x);
            } else if (m_eDirection == LISTVIEW_DIR_VERTICAL) {
                travelled = std::fabs(sender->getTouchStartPos().y - touchPoint.y);
            }
            if (travelled > m_fChildFocusCancelOffset) {
                sender->setFocused(false);
                handleMove(touchPoint);
            }
            break;
        }
        case 2:
            handleRelease(touchPoint);
            break;
        default:
            break;
    }
}

void UIListView::handleChildTouch(int state, UIWidget* sender, const CCPoint& touchPoint) {
    interceptTouchEvent(state, sender, touchPoint);
}

// Shifts every child, pooled or not; m_moveChildPoint keeps the last position written.
void UIListView::moveChildren(float offset) {
    CCArray* children = getChildren();
    const unsigned int count = children->count();
    const bool horizontal = m_eDirection == LISTVIEW_DIR_HORIZONTAL;
    for (unsigned int i = 0; i < count; ++i) {
        UIWidget* child = childAt(i);
        const CCPoint& position = child->getPosition();
        m_moveChildPoint =
            horizontal ? CCPoint(position.x + offset, position.y) : CCPoint(position.x, position.y + offset);
        child->setPosition(m_moveChildPoint);
    }
}

// Returns false when a data end was reached, or with direction none or an empty pool, which stops
// the inertia in update. Each call moves at most one spacing, so recycling never falls more than
// one row behind.
bool UIListView::scrollChildren(float offset) {
    if (m_eDirection == LISTVIEW_DIR_NONE) {
        return false;
    }
    const bool horizontal = m_eDirection == LISTVIEW_DIR_HORIZONTAL;
    const bool forward = m_eMoveDirection == (horizontal ? LISTVIEW_MOVE_DIR_LEFT : LISTVIEW_MOVE_DIR_UP);
    const bool backward = m_eMoveDirection == (horizontal ? LISTVIEW_MOVE_DIR_RIGHT : LISTVIEW_MOVE_DIR_DOWN);
    // A move direction along the other axis, or none yet, leaves the items still but reports true.
    if (!forward && !backward) {
        return true;
    }
    // Without rows given to the items there is no first or last row to stop at.
    if (m_pChildPool->count() == 0) {
        return false;
    }
    auto* first = static_cast<UIWidget*>(m_pChildPool->objectAtIndex(0));
    auto* last = static_cast<UIWidget*>(m_pChildPool->lastObject());
    // Moving up: at the last data row, the last item's bottom may rise no higher than d0 above the
    // bottom boundary. Example: bottom 0, d0 20, last bottom 15 and offset 12 give min(12, 5) = 5.
    if (!horizontal && forward) {
        offset = std::min(offset, m_fDisBetweenChild);
        if (m_nEndIndex == m_nDataLength - 1) {
            offset =
                std::min(offset, m_fBottomBoundary + m_fDisBoundaryToChild_0 - last->getBottomInParent());
            moveChildren(offset);
            return false;
        }
        moveChildren(offset);
        if (m_nEndIndex < m_nDataLength - 1) {
            collectOverChildren();
        }
        return true;
    }
    // Moving down: at data row 0 the first item cannot drop below its first-measured top,
    // topBoundary − d0.
    if (!horizontal) {
        offset = std::max(offset, -m_fDisBetweenChild);
        if (m_nBeginIndex == 0) {
            offset = std::max(offset, m_fTopBoundary - m_fDisBoundaryToChild_0 - first->getTopInParent());
            moveChildren(offset);
            return false;
        }
        moveChildren(offset);
        if (m_nBeginIndex > 0) {
            collectOverChildren();
        }
        return true;
    }
    // Moving right: at data row 0 the first item's left cannot pass leftBoundary + d0.
    if (backward) {
        offset = std::min(offset, m_fDisBetweenChild);
        if (m_nBeginIndex == 0) {
            offset = std::min(offset, m_fLeftBoundary + m_fDisBoundaryToChild_0 - first->getLeftInParent());
            moveChildren(offset);
            return false;
        }
        moveChildren(offset);
        collectOverChildren();
        return true;
    }
    // Moving left: at the last data row the last item's right cannot pass rightBoundary − d0.
    offset = std::max(offset, -m_fDisBetweenChild);
    if (m_nEndIndex == m_nDataLength - 1) {
        offset = std::max(offset, m_fRightBoundary - m_fDisBoundaryToChild_0 - last->getRightInParent());
        moveChildren(offset);
        return false;
    }
    moveChildren(offset);
    if (m_nEndIndex < m_nDataLength - 1) {
        collectOverChildren();
    }
    return true;
}

// Any move direction other than up, down or left uses the right-hand array and test. A child
// counts only when it lies wholly past the boundary it is moving toward.
void UIListView::collectOverChildren() {
    CCArray* over = nullptr;
    switch (m_eMoveDirection) {
        case LISTVIEW_MOVE_DIR_UP:
            over = m_overTopArray;
            break;
        case LISTVIEW_MOVE_DIR_DOWN:
            over = m_overBottomArray;
            break;
        case LISTVIEW_MOVE_DIR_LEFT:
            over = m_overLeftArray;
            break;
        default:
            over = m_overRightArray;
            break;
    }
    const unsigned int count = getChildren()->count();
    for (unsigned int i = 0; i < count; ++i) {
        UIWidget* child = childAt(i);
        bool beyond = false;
        switch (m_eMoveDirection) {
            case LISTVIEW_MOVE_DIR_UP:
                beyond = child->getBottomInParent() >= m_fTopBoundary;
                break;
            case LISTVIEW_MOVE_DIR_DOWN:
                beyond = child->getTopInParent() <= m_fBottomBoundary;
                break;
            case LISTVIEW_MOVE_DIR_LEFT:
                beyond = child->getRightInParent() <= m_fLeftBoundary;
                break;
            default:
                beyond = child->getLeftInParent() >= m_fRightBoundary;
                break;
        }
        if (beyond) {
            over->addObject(child);
        }
    }
    recycle(over);
}

// Rotates one pooled item per collected item. Moving up or left, the pool's front item is asked to
// show data end+1: on success begin and end both advance and it joins the back, otherwise end
// steps back and it returns to the front. The backward case mirrors this with begin−1. Example:
// rows 0–4, one item over while moving up: the item for row 0 shows 5, leaving begin 1 and end 5.
// The item is retained and passes through m_pUpdatePool while it is out of the pool.
void UIListView::recycle(CCArray* over) {
    const bool forward =
        m_eMoveDirection == LISTVIEW_MOVE_DIR_UP || m_eMoveDirection == LISTVIEW_MOVE_DIR_LEFT;
    const unsigned int collected = over->count();
    for (unsigned int i = 0; i < collected && m_pChildPool->count() > 0; ++i) {
        CCObject* leaving = forward ? m_pChildPool->objectAtIndex(0) : m_pChildPool->lastObject();
        leaving->retain();
        m_pUpdatePool->insertObject(leaving, 0);
        m_pChildPool->removeObject(leaving);
        leaving->release();

        auto* item = static_cast<UIWidget*>(m_pUpdatePool->lastObject());
        item->retain();
        m_pUpdatePool->removeLastObject();
        m_pUpdateChild = item;
        if (forward) {
            ++m_nEndIndex;
            m_nUpdateDataIndex = m_nEndIndex;
            fireChildEvent(m_pUpdateChildListener, m_pfnUpdateChildSelector, LISTVIEW_EVENT_UPDATE_CHILD);
            // m_bUpdateSuccess is read straight after the update event, so it decides whether this
            // refill takes.
            if (m_bUpdateSuccess) {
                ++m_nBeginIndex;
                m_pChildPool->addObject(item);
            } else {
                --m_nEndIndex;
                m_pChildPool->insertObject(item, 0);
            }
        } else {
            --m_nBeginIndex;
            m_nUpdateDataIndex = m_nBeginIndex;
            fireChildEvent(m_pUpdateChildListener, m_pfnUpdateChildSelector, LISTVIEW_EVENT_UPDATE_CHILD);
            if (m_bUpdateSuccess) {
                --m_nEndIndex;
                m_pChildPool->insertObject(item, 0);
            } else {
                ++m_nBeginIndex;
                m_pChildPool->addObject(item);
            }
        }
        item->release();
    }
    setLoopPosition();
    over->removeAllObjects();
}

// Moves each item that passed a boundary to the far end, one spacing beyond its neighbour in child
// order, wrapping from the first child to the last. Example, moving up with spacing 60: child 0
// above the top and child 4 at y 110 put child 0 at 50.
void UIListView::setLoopPosition() {
    CCArray* children = getChildren();
    const unsigned int n = children->count();
    if (n == 0) {
        return;
    }
    const float p = m_fDisBetweenChild;
    const float d0 = m_fDisBoundaryToChild_0;
    auto isContainer = [](UIWidget* w) { return w->getWidgetType() == WIDGET_TYPE_CONTAINER; };
    auto setY = [](UIWidget* w, float y) { w->setPosition(CCPoint(w->getPosition().x, y)); };
    auto setX = [](UIWidget* w, float x) { w->setPosition(CCPoint(x, w->getPosition().y)); };
    switch (m_eMoveDirection) {
        case LISTVIEW_MOVE_DIR_UP: {
            // When every child is over at once, as after a fast fling, the items are laid out
            // afresh from the top: a container is lowered by its full height and any other widget
            // by half its height.
            if (m_overTopArray->count() == n) {
                for (unsigned int i = 0; i < n; ++i) {
                    auto* item = static_cast<UIWidget*>(m_overTopArray->objectAtIndex(i));
                    if (i == 0) {
                        const float h = item->getSize().height;
                        setY(item, m_fTopBoundary - d0 - (isContainer(item) ? h : h / 2.0f));
                    } else {
                        setY(item,
                             static_cast<UIWidget*>(m_overTopArray->objectAtIndex(i - 1))->getPosition().y -
                                 p);
                    }
                }
                break;
            }
            // Walking forward lets a child moved earlier in this pass serve as the neighbour of
            // the next one.
            for (unsigned int j = 0; j < n; ++j) {
                UIWidget* child = childAt(j);
                if (child->getBottomInParent() >= m_fTopBoundary) {
                    setY(child, childAt(j == 0 ? n - 1 : j - 1)->getPosition().y - p);
                }
            }
            break;
        }
        case LISTVIEW_MOVE_DIR_DOWN: {
            if (m_overBottomArray->count() == n) {
                for (unsigned int i = 0; i < n; ++i) {
                    auto* item = static_cast<UIWidget*>(m_overBottomArray->objectAtIndex(i));
                    if (i == 0) {
                        // The first item goes one spacing below bottomBoundary + d0, and each
                        // later one goes one spacing above the one before it.
                        setY(item, m_fBottomBoundary + d0 - p);
                    } else {
                        setY(
                            item,
                            static_cast<UIWidget*>(m_overBottomArray->objectAtIndex(i - 1))->getPosition().y +
                                p);
                    }
                }
                break;
            }
            // Walking backward lets several items moved in one pass stack one after another.
            for (unsigned int k = n; k-- > 0;) {
                UIWidget* child = childAt(k);
                if (child->getTopInParent() <= m_fBottomBoundary) {
                    setY(child, childAt(k + 1 == n ? 0 : k + 1)->getPosition().y + p);
                }
            }
            break;
        }
        case LISTVIEW_MOVE_DIR_LEFT: {
            if (m_overLeftArray->count() == n) {
                for (unsigned int i = 0; i < n; ++i) {
                    auto* item = static_cast<UIWidget*>(m_overLeftArray->objectAtIndex(i));
                    if (i == 0) {
                        const float w = item->getSize().width;
                        // A container is placed one width to the right of leftBoundary + d0; any
                        // other widget goes a further half width to the right.
                        setX(item, m_fLeftBoundary + d0 + w + (isContainer(item) ? 0.0f : w / 2.0f));
                    } else {
                        setX(item,
                             static_cast<UIWidget*>(m_overLeftArray->objectAtIndex(i - 1))->getPosition().x +
                                 p);
                    }
                }
                break;
            }
            for (unsigned int j = 0; j < n; ++j) {
                UIWidget* child = childAt(j);
                if (child->getRightInParent() <= m_fLeftBoundary) {
                    setX(child, childAt(j == 0 ? n - 1 : j - 1)->getPosition().x + p);
                }
            }
            break;
        }
        case LISTVIEW_MOVE_DIR_RIGHT: {
            if (m_overRightArray->count() == n) {
                for (unsigned int i = 0; i < n; ++i) {
                    auto* item = static_cast<UIWidget*>(m_overRightArray->objectAtIndex(i));
                    if (i == 0) {
                        // The first item goes one spacing right of rightBoundary − d0, and each
                        // later one one spacing to the left of the one before it.
                        setX(item, m_fRightBoundary - d0 + p);
                    } else {
                        setX(item,
                             static_cast<UIWidget*>(m_overRightArray->objectAtIndex(i - 1))->getPosition().x -
                                 p);
                    }
                }
                break;
            }
            for (unsigned int k = n; k-- > 0;) {
                UIWidget* child = childAt(k);
                if (child->getLeftInParent() >= m_fRightBoundary) {
                    setX(child, childAt(k + 1 == n ? 0 : k + 1)->getPosition().x - p);
                }
            }
            break;
        }
        default:
            break;
    }
}

void UIListView::update(float dt) {
    if (m_bAutoScroll) {
        m_fAutoScrollOriginalSpeed -= m_fAutoScrollAcceleration * dt;
        float distance = m_fAutoScrollOriginalSpeed * dt;
        if (distance <= 0.0f) {
            distance = 0.0f;
            m_bAutoScroll = false;
            m_fAutoScrollOriginalSpeed = 0.0f;
        }
        // Up and right move items toward larger coordinates, so they take a positive offset.
        const bool increasing =
            m_eMoveDirection == LISTVIEW_MOVE_DIR_UP || m_eMoveDirection == LISTVIEW_MOVE_DIR_RIGHT;
        if (!scrollChildren(increasing ? distance : -distance)) {
            m_bAutoScroll = false;
            m_fAutoScrollOriginalSpeed = 0.0f;
        }
    }
    if (m_bBePressed) {
        m_fSlidTime += dt;
    }
}

// The base touch handling runs first and its result is returned, while the press is always
// recorded.
bool UIListView::onTouchBegan(const CCPoint& touchPoint) {
    const bool pass = UILayout::onTouchBegan(touchPoint);
    handlePress(touchPoint);
    return pass;
}

void UIListView::onTouchMoved(const CCPoint& touchPoint) {
    UILayout::onTouchMoved(touchPoint);
    handleMove(touchPoint);
}

void UIListView::onTouchEnded(const CCPoint& touchPoint) {
    UILayout::onTouchEnded(touchPoint);
    handleRelease(touchPoint);
}

// A cancelled touch skips the release handling, so it starts no inertia.
void UIListView::onTouchCancelled(const CCPoint& touchPoint) { UILayout::onTouchCancelled(touchPoint); }

void UIListView::onTouchLongClicked(const CCPoint&) {}

// Only one listener of each kind is kept; a later call replaces the earlier one.
void UIListView::addEventListener(CCObject* target, SEL_ListViewEvent selector) {
    m_pEventListener = target;
    m_pfnEventSelector = selector;
}

void UIListView::addInitChildEvent(CCObject* target, SEL_ListViewChildEvent selector) {
    m_pInitChildListener = target;
    m_pfnInitChildSelector = selector;
}

void UIListView::addUpdateChildEvent(CCObject* target, SEL_ListViewChildEvent selector) {
    m_pUpdateChildListener = target;
    m_pfnUpdateChildSelector = selector;
}

UIWidget* UIListView::newCloneInstance() { return UIListView::create(); }

// Copies nothing, not even the base layout properties, unless the model is a list view.
// initChildWithDataLength runs on this list's own current children with the model's data length,
// and the update item pointer copied here is the model's own item.
void UIListView::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UIListView*>(model);
    if (source == nullptr) {
        return;
    }
    UILayout::copyKindProperties(model);
    setDirection(source->m_eDirection);
    initChildWithDataLength(source->m_nDataLength);
    m_pUpdateChild = source->m_pUpdateChild;
    m_nUpdateDataIndex = source->m_nUpdateDataIndex;
    m_bUpdateSuccess = source->m_bUpdateSuccess;
}

void UIListView::cloneChildrenFrom(UIWidget* model) { UIWidget::cloneChildrenFrom(model); }

}  // namespace tarra::extension
