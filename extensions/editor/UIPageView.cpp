/*
 * Keeps its pages in a retained CCArray in row order and also as children. Each page is sized to
 * the view and placed at x = width × (index − current index), so the current page sits at 0. A
 * drag moves every page by the finger's horizontal steps through scrollPages, which stops the row
 * at its first and last page. On release a page is chosen, and scrollToPage sets up an auto-scroll
 * that update plays out over 0.2 s before notifying listeners. Touches on child widgets reach
 * interceptTouchEvent, which takes a horizontal drag from the child once it passes a small
 * threshold.
 */
#include "editor/UIPageView.h"

#include <cmath>

#include "base/CCArray.h"
#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

namespace {
// Seconds each auto-scroll takes to bring the chosen page to x 0.
constexpr float kPageTurnTime = 0.2f;
}  // namespace

UIPageView::UIPageView() = default;

// The page array is emptied before it is released. addEventListener and addPageTurningEvent store
// the listener pointers without retaining them, so they are only cleared here.
UIPageView::~UIPageView() {
    if (m_pages != nullptr) {
        m_pages->removeAllObjects();
    }
    CC_SAFE_RELEASE(m_pages);
    m_pPageViewEventListener = nullptr;
    m_pfnPageViewEventSelector = nullptr;
    m_pPageTurningListener = nullptr;
    m_pfnPageTurningSelector = nullptr;
}

UIPageView* UIPageView::create() { return ccCreateInitialised<UIPageView>(); }

// Clipping hides the neighbouring pages, which lie one width to either side. Per-frame updates
// must run for the auto-scroll to advance.
bool UIPageView::init() {
    if (!UILayout::init()) {
        return false;
    }
    m_pages = CCArray::create();
    m_pages->retain();
    setClippingEnabled(true);
    setUpdateEnabled(true);
    setTouchEnabled(true);
    return true;
}

const char* UIPageView::getDescription() const { return "PageView"; }

void UIPageView::setClippingEnabled(bool enabled) { UILayout::setClippingEnabled(enabled); }
void UIPageView::setClippingEnable(bool enabled) { setClippingEnabled(enabled); }
// The page view positions its own pages, so the layout type is fixed at absolute and doLayout does
// nothing.
void UIPageView::setLayoutType(LayoutType) {}
LayoutType UIPageView::getLayoutType() const { return LAYOUT_ABSOLUTE; }
void UIPageView::doLayout() {}

// Example: width 320, current page 2, index 4 gives x 640, two widths to the right.
float UIPageView::getPositionXByIndex(int idx) const {
    return m_size.width * static_cast<float>(idx - m_nCurPageIdx);
}

// A negative index or one at or past the count gives null.
UILayout* UIPageView::getPage(int index) {
    if (m_pages == nullptr || index < 0 || index >= static_cast<int>(m_pages->count())) {
        return nullptr;
    }
    return static_cast<UILayout*>(m_pages->objectAtIndex(static_cast<unsigned int>(index)));
}

// scrollPages measures the first and last pages to keep the row inside the view, so these two are
// refreshed after every add, insert or removal.
void UIPageView::updateBoundaryPages() {
    const int count = m_pages != nullptr ? static_cast<int>(m_pages->count()) : 0;
    if (count == 0) {
        m_pLeftChild = nullptr;
        m_pRightChild = nullptr;
        return;
    }
    m_pLeftChild = getPage(0);
    m_pRightChild = getPage(count - 1);
}

// A null widget or a negative index is ignored. A missing page is created only with forceCreate,
// and it is always appended: index 5 on a two-page view creates page 2.
void UIPageView::addWidgetToPage(UIWidget* widget, int pageIdx, bool forceCreate) {
    if (widget == nullptr || pageIdx < 0) {
        return;
    }
    if (UILayout* page = getPage(pageIdx)) {
        page->addChild(widget);
        return;
    }
    if (forceCreate) {
        UILayout* page = UILayout::create();
        page->setSize(m_size);
        page->addChild(widget);
        addPage(page);
    }
}

// Only container widgets not already present are accepted. The new page is sized to the view and
// placed one slot after the last, using the count taken before it is appended.
void UIPageView::addPage(UILayout* page) {
    if (page == nullptr || page->getWidgetType() != WIDGET_TYPE_CONTAINER || m_pages->containsObject(page)) {
        return;
    }
    if (!page->getSize().equals(m_size)) {
        page->setSize(m_size);
    }
    page->setPosition(CCPoint(getPositionXByIndex(static_cast<int>(m_pages->count())), 0.0f));
    m_pages->addObject(page);
    addChild(page);
    updateBoundaryPages();
}

// An index at or past the end appends the page. Otherwise the page takes that slot and every later
// page shifts one width right to keep the spacing; m_nCurPageIdx is not changed.
void UIPageView::insertPage(UILayout* page, int idx) {
    if (idx < 0 || page == nullptr || page->getWidgetType() != WIDGET_TYPE_CONTAINER ||
        m_pages->containsObject(page)) {
        return;
    }
    const int count = static_cast<int>(m_pages->count());
    if (idx >= count) {
        addPage(page);
        return;
    }
    m_pages->insertObject(page, static_cast<unsigned int>(idx));
    page->setPosition(CCPoint(getPositionXByIndex(idx), 0.0f));
    addChild(page);
    if (!page->getSize().equals(m_size)) {
        page->setSize(m_size);
    }
    const unsigned int total = m_pages->count();
    for (unsigned int i = static_cast<unsigned int>(idx) + 1; i < total; ++i) {
        auto* behind = static_cast<UIWidget*>(m_pages->objectAtIndex(i));
        behind->setPosition(behind->getPosition() + CCPoint(m_size.width, 0.0f));
    }
    updateBoundaryPages();
}

// The page leaves the page array through removeChild. The remaining pages are then re-placed
// around the current index.
void UIPageView::removePage(UILayout* page) {
    if (page == nullptr) {
        return;
    }
    removeChild(page);
    updateChildrenPosition();
    updateBoundaryPages();
}

void UIPageView::removePageAtIndex(int index) { removePage(getPage(index)); }

// The overridden removeAllChildren also empties the page array and the boundary pages.
void UIPageView::removeAllPages() { removeAllChildren(); }

// A current index past the end is pulled back to the last page: current 3 with 3 pages left
// becomes 2.
void UIPageView::updateChildrenPosition() {
    const int count = static_cast<int>(m_pages->count());
    if (count == 0) {
        m_nCurPageIdx = 0;
        return;
    }
    if (m_nCurPageIdx >= count) {
        m_nCurPageIdx = count - 1;
    }
    for (int i = 0; i < count; ++i) {
        getPage(i)->setPosition(CCPoint(getPositionXByIndex(i), 0.0f));
    }
}

bool UIPageView::addChild(UIWidget* child) { return UILayout::addChild(child); }

// A child that is also a page leaves the page array. The widget removal then goes to UIWidget's
// version, not UILayout's.
bool UIPageView::removeChild(UIWidget* child) {
    if (m_pages->containsObject(child)) {
        m_pages->removeObject(child);
    }
    return UIWidget::removeChild(child);
}

void UIPageView::removeAllChildren() {
    m_pages->removeAllObjects();
    UIWidget::removeAllChildren();
    updateBoundaryPages();
}

// The right boundary follows the width. Every page is resized and re-placed so the spacing equals
// the new width.
void UIPageView::onSizeChanged() {
    UILayout::onSizeChanged();
    m_fRightBoundary = m_size.width;
    if (m_pages == nullptr) {
        return;
    }
    const unsigned int count = m_pages->count();
    for (unsigned int i = 0; i < count; ++i) {
        static_cast<UIWidget*>(m_pages->objectAtIndex(i))->setSize(m_size);
    }
    updateChildrenPosition();
}

// The row must move by minus the page's x. A page at x 320 gives a distance of -320, direction
// left and a speed of 1600 per second.
void UIPageView::scrollToPage(int idx) {
    UILayout* page = getPage(idx);
    if (page == nullptr) {
        return;
    }
    m_nCurPageIdx = idx;
    const float distance = -page->getPosition().x;
    m_fAutoScrollDistance = distance;
    m_fAutoScrollSpeed = std::fabs(distance) / kPageTurnTime;
    m_nAutoScrollDir = distance > 0.0f ? PAGEVIEW_TOUCH_RIGHT : PAGEVIEW_TOUCH_LEFT;
    m_bIsAutoScrolling = true;
}

// Each frame moves speed × dt until the remaining distance would pass zero. The last step is then
// cut to exactly what remains, so the total equals the distance. For -320 at 1600/s with dt 0.1,
// one step of 160 leaves -160, and the next frame ends with 160. The turning event fires once, at
// the end.
void UIPageView::update(float dt) {
    if (!m_bIsAutoScrolling) {
        return;
    }
    float step = m_fAutoScrollSpeed * dt;
    bool ended = false;
    if (m_nAutoScrollDir == PAGEVIEW_TOUCH_LEFT) {
        if (m_fAutoScrollDistance + step >= 0.0f) {
            step = -m_fAutoScrollDistance;
            m_fAutoScrollDistance = 0.0f;
            ended = true;
        } else {
            m_fAutoScrollDistance += step;
        }
        scrollPages(-step);
    } else {
        if (m_fAutoScrollDistance - step <= 0.0f) {
            step = m_fAutoScrollDistance;
            m_fAutoScrollDistance = 0.0f;
            ended = true;
        } else {
            m_fAutoScrollDistance -= step;
        }
        scrollPages(step);
    }
    if (ended) {
        m_bIsAutoScrolling = false;
        pageTurningEvent();
    }
}

// With no pages or boundary pages nothing moves and the result is false. Otherwise a rightward
// drag stops when the first page's left edge reaches m_fLeftBoundary, which this file never
// changes from 0. A leftward drag stops when the last page's right edge reaches the view width. A
// clamped step returns false.
bool UIPageView::scrollPages(float offset) {
    if (m_pages->count() == 0 || m_pLeftChild == nullptr || m_pRightChild == nullptr) {
        return false;
    }
    bool scrollEnabled = true;
    // The row never passes its first or last page; the clamp follows the last drag step.
    if (m_touchMoveDir == PAGEVIEW_TOUCH_RIGHT) {
        const float left = m_pLeftChild->getLeftInParent();
        if (left + offset >= m_fLeftBoundary) {
            offset = m_fLeftBoundary - left;
            scrollEnabled = false;
        }
    } else {
        const float right = m_pRightChild->getRightInParent();
        if (right + offset <= m_fRightBoundary) {
            offset = m_fRightBoundary - right;
            scrollEnabled = false;
        }
    }
    movePages(offset);
    return scrollEnabled;
}

// m_movePagePoint ends up holding the last page's new position.
void UIPageView::movePages(float offset) {
    const unsigned int count = m_pages->count();
    for (unsigned int i = 0; i < count; ++i) {
        auto* page = static_cast<UIWidget*>(m_pages->objectAtIndex(i));
        m_movePagePoint = CCPoint(page->getPosition().x + offset, page->getPosition().y);
        page->setPosition(m_movePagePoint);
    }
}

// The point is converted to container node space and only x is used. Both start locations restart
// at the press.
void UIPageView::handlePress(const CCPoint& touchPoint) {
    const CCPoint nsp = getContainerNode()->convertToNodeSpace(touchPoint);
    m_fTouchMoveStartLocation = nsp.x;
    m_fTouchStartLocation = nsp.x;
}

// The offset is measured from the previous move, not from the press, so each call moves the row by
// the finger's latest step. A zero step keeps the last direction.
void UIPageView::handleMove(const CCPoint& touchPoint) {
    const CCPoint nsp = getContainerNode()->convertToNodeSpace(touchPoint);
    const float offset = nsp.x - m_fTouchMoveStartLocation;
    m_fTouchMoveStartLocation = nsp.x;
    if (offset < 0.0f) {
        m_touchMoveDir = PAGEVIEW_TOUCH_LEFT;
    } else if (offset > 0.0f) {
        m_touchMoveDir = PAGEVIEW_TOUCH_RIGHT;
    }
    scrollPages(offset);
}

// Chooses the page from the current page's x with a half-width threshold. With width 320, x -200
// goes to the next page and x 100 stays. At the first or last page there is no neighbour, so the
// row is moved back by -x at once through scrollPages, without animation.
void UIPageView::handleRelease(const CCPoint&) {
    const int count = static_cast<int>(m_pages->count());
    UILayout* current = getPage(m_nCurPageIdx);
    if (count == 0 || current == nullptr) {
        return;
    }
    const float x = current->getPosition().x;
    const float half = m_size.width / 2.0f;
    if (x <= -half) {
        if (m_nCurPageIdx >= count - 1) {
            scrollPages(-x);
        } else {
            scrollToPage(m_nCurPageIdx + 1);
        }
    } else if (x >= half) {
        if (m_nCurPageIdx <= 0) {
            scrollPages(-x);
        } else {
            scrollToPage(m_nCurPageIdx - 1);
        }
    } else {
        scrollToPage(m_nCurPageIdx);
    }
}

// State 0 is a press, 1 a move and 2 a release; other values are ignored. A child's move is taken
// over only once its horizontal distance from the child's touch start exceeds
// m_fChildFocusCancelOffset. The child is then unfocused and the row follows the drag.
void UIPageView::interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    switch (handleState) {
        case 0:
            handlePress(touchPoint);
            break;
        case 1:
            if (std::fabs(sender->getTouchStartPos().x - touchPoint.x) > m_fChildFocusCancelOffset) {
                sender->setFocused(false);
                handleMove(touchPoint);
            }
            break;
        case 2:
            handleRelease(touchPoint);
            break;
        default:
            break;
    }
}

void UIPageView::handleChildTouch(int state, UIWidget* sender, const CCPoint& touchPoint) {
    interceptTouchEvent(state, sender, touchPoint);
}

// The base layout's result is returned, but the press is recorded either way.
bool UIPageView::onTouchBegan(const CCPoint& touchPoint) {
    const bool pass = UILayout::onTouchBegan(touchPoint);
    handlePress(touchPoint);
    return pass;
}

// The move is also passed to the parent as state 1, so an enclosing scrolling container can take
// it over.
void UIPageView::onTouchMoved(const CCPoint& touchPoint) {
    m_touchMovePos = touchPoint;
    handleMove(touchPoint);
    if (UIWidget* parent = getParent()) {
        parent->handleChildTouch(1, this, touchPoint);
    }
    moveEvent();
    // A drag that leaves the view is released at once.
    if (!hitTest(touchPoint)) {
        setFocused(false);
        onTouchEnded(touchPoint);
    }
}

void UIPageView::onTouchEnded(const CCPoint& touchPoint) {
    UILayout::onTouchEnded(touchPoint);
    handleRelease(touchPoint);
}

// A cancel goes only to the layout, so the row is not settled on a page.
void UIPageView::onTouchCancelled(const CCPoint& touchPoint) { UILayout::onTouchCancelled(touchPoint); }

// The turning listener is called before the general listener, and each only when both its target
// and selector are set.
void UIPageView::pageTurningEvent() {
    if (m_pPageTurningListener != nullptr && m_pfnPageTurningSelector != nullptr) {
        (m_pPageTurningListener->*m_pfnPageTurningSelector)(this);
    }
    if (m_pPageViewEventListener != nullptr && m_pfnPageViewEventSelector != nullptr) {
        (m_pPageViewEventListener->*m_pfnPageViewEventSelector)(this, PAGEVIEW_EVENT_TURNING);
    }
}

// Each setter holds one listener and replaces any earlier one.
void UIPageView::addEventListener(CCObject* target, SEL_PageViewEvent selector) {
    m_pPageViewEventListener = target;
    m_pfnPageViewEventSelector = selector;
}

void UIPageView::addPageTurningEvent(CCObject* target, SEL_PageTurningEvent selector) {
    m_pPageTurningListener = target;
    m_pfnPageTurningSelector = selector;
}

UIWidget* UIPageView::newCloneInstance() { return UIPageView::create(); }

void UIPageView::copyKindProperties(UIWidget* model) {
    if (dynamic_cast<UIPageView*>(model) != nullptr) {
        UILayout::copyKindProperties(model);
    }
}

// Each source page is cloned and appended in order, so the clones keep the row order and take this
// view's size.
void UIPageView::cloneChildrenFrom(UIWidget* model) {
    auto* source = dynamic_cast<UIPageView*>(model);
    if (source == nullptr) {
        return;
    }
    const unsigned int count = source->m_pages->count();
    for (unsigned int i = 0; i < count; ++i) {
        auto* page = static_cast<UILayout*>(source->m_pages->objectAtIndex(i));
        addPage(static_cast<UILayout*>(page->clone()));
    }
}

}  // namespace tarra::extension
