/*
 * Keeps an ordered, retained array of items next to the scroll view's children. Each insertion
 * clamps the index, stores the item in m_pItems, gives it a linear layout margin and gravity, then
 * adds it through the scroll view's addChild. m_pModel is a retained template that is cloned for
 * default items. In refreshView, its size, the item count and the margin set the inner container's
 * length. Changing gravity, margin or size reapplies the parameters to every item, and a touch
 * routed through interceptTouchEvent records the touched item's index and notifies one listener.
 */
#include "editor/UIListViewEx.h"

#include "base/CCArray.h"
#include "editor/UILayoutParameter.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

UIListViewEx::UIListViewEx() = default;

// Emptying the array before releasing it drops its hold on every item, even if another holder of
// getItems() still retains the array.
UIListViewEx::~UIListViewEx() {
    if (m_pItems != nullptr) {
        m_pItems->removeAllObjects();
    }
    CC_SAFE_RELEASE(m_pItems);
    CC_SAFE_RELEASE(m_pModel);
    // The listener was stored without a retain, so only the pointers are cleared.
    m_pListViewEventListener = nullptr;
    m_pfnListViewEventSelector = nullptr;
}

UIListViewEx* UIListViewEx::create() { return ccCreateInitialised<UIListViewEx>(); }

// m_pItems is created only here and stays null until init succeeds, which is why getIndex and
// refreshView check for null. New lists start as vertical linear layouts.
bool UIListViewEx::init() {
    if (!UIScrollView::init()) {
        return false;
    }
    m_pItems = CCArray::create();
    m_pItems->retain();
    setLayoutType(LAYOUT_LINEAR_VERTICAL);
    return true;
}

bool UIListViewEx::addChild(UIWidget* child) { return UIScrollView::addChild(child); }
bool UIListViewEx::removeChild(UIWidget* child) { return UIScrollView::removeChild(child); }
void UIListViewEx::removeAllChildren() { UIScrollView::removeAllChildren(); }
CCArray* UIListViewEx::getChildren() { return UIScrollView::getChildren(); }

const char* UIListViewEx::getDescription() const { return "ListViewEx"; }

// Retaining before releasing keeps the model alive when the same model is set twice. A null
// argument is ignored, so the model can be replaced but not cleared.
void UIListViewEx::setItemModel(UIWidget* model) {
    if (model == nullptr) {
        return;
    }
    model->retain();
    CC_SAFE_RELEASE(m_pModel);
    m_pModel = model;
}

// With 3 items, index 7 becomes 3 (append) and -2 becomes 0. The item goes into m_pItems before
// its layout parameter is applied, because the margin depends on getIndex returning 0 for the
// first item.
void UIListViewEx::insertItem(UIWidget* item, int index) {
    const int count = static_cast<int>(m_pItems->count());
    index = index < 0 ? 0 : (index > count ? count : index);
    m_pItems->insertObject(item, static_cast<unsigned int>(index));
    applyItemLayoutParameter(item);
    addChild(item);
}

// Without a model this does nothing; otherwise each call appends a fresh clone.
void UIListViewEx::pushBackDefaultItem() {
    if (m_pModel != nullptr) {
        insertItem(m_pModel->clone(), static_cast<int>(m_pItems->count()));
    }
}

void UIListViewEx::insertDefaultItem(int index) {
    if (m_pModel != nullptr) {
        insertItem(m_pModel->clone(), index);
    }
}

void UIListViewEx::pushBackCustomItem(UIWidget* item) {
    if (item != nullptr) {
        insertItem(item, static_cast<int>(m_pItems->count()));
    }
}

void UIListViewEx::insertCustomItem(UIWidget* item, int index) {
    if (item != nullptr) {
        insertItem(item, index);
    }
}

void UIListViewEx::removeItem(int index) {
    UIWidget* item = getItem(index);
    if (item == nullptr) {
        return;
    }
    // The inner container's child list keeps the item alive until it lets it go.
    m_pItems->removeObject(item);
    removeChild(item);
}

// On an empty list this asks for index -1, which getItem rejects, so nothing happens.
void UIListViewEx::removeLastItem() { removeItem(static_cast<int>(m_pItems->count()) - 1); }

UIWidget* UIListViewEx::getItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_pItems->count())) {
        return nullptr;
    }
    return static_cast<UIWidget*>(m_pItems->objectAtIndex(static_cast<unsigned int>(index)));
}

// A missing item yields -1 instead of CC_INVALID_INDEX, which callers such as interceptTouchEvent
// then store as the selection.
int UIListViewEx::getIndex(UIWidget* item) const {
    if (item == nullptr || m_pItems == nullptr) {
        return -1;
    }
    const unsigned int index = m_pItems->indexOfObject(item);
    return index == CC_INVALID_INDEX ? -1 : static_cast<int>(index);
}

// Lists with no direction get no parameter at all. Otherwise an existing linear parameter is
// reused, or a new one is created.
void UIListViewEx::applyItemLayoutParameter(UIWidget* item) {
    const bool vertical = m_eDirection == SCROLLVIEW_DIR_VERTICAL;
    if (!vertical && m_eDirection != SCROLLVIEW_DIR_HORIZONTAL) {
        return;
    }
    auto* parameter =
        static_cast<UILinearLayoutParameter*>(item->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    if (parameter == nullptr) {
        parameter = UILinearLayoutParameter::create();
        item->setLayoutParameter(parameter);
    }
    // The first item gets no gap. Every later item gets the margin before it: top in a vertical
    // list and left in a horizontal one, in UIMargin's (left, top, right, bottom) order.
    if (getIndex(item) == 0) {
        parameter->setMargin(UIMargin());
    } else if (vertical) {
        parameter->setMargin(UIMargin(0.0f, m_fItemsMargin, 0.0f, 0.0f));
    } else {
        parameter->setMargin(UIMargin(m_fItemsMargin, 0.0f, 0.0f, 0.0f));
    }
    // Only gravities that act across the scroll axis are applied. For example, the default
    // CENTER_HORIZONTAL on a horizontal list falls to default and leaves the parameter's previous
    // gravity unchanged.
    if (vertical) {
        switch (m_eGravity) {
            case LISTVIEW_GRAVITY_LEFT:
                parameter->setGravity(LINEAR_GRAVITY_LEFT);
                break;
            case LISTVIEW_GRAVITY_RIGHT:
                parameter->setGravity(LINEAR_GRAVITY_RIGHT);
                break;
            case LISTVIEW_GRAVITY_CENTER_HORIZONTAL:
                parameter->setGravity(LINEAR_GRAVITY_CENTER_HORIZONTAL);
                break;
            default:
                break;
        }
    } else {
        switch (m_eGravity) {
            case LISTVIEW_GRAVITY_TOP:
                parameter->setGravity(LINEAR_GRAVITY_TOP);
                break;
            case LISTVIEW_GRAVITY_BOTTOM:
                parameter->setGravity(LINEAR_GRAVITY_BOTTOM);
                break;
            case LISTVIEW_GRAVITY_CENTER_VERTICAL:
                parameter->setGravity(LINEAR_GRAVITY_CENTER_VERTICAL);
                break;
            default:
                break;
        }
    }
}

// Setting an equal value skips the full refresh.
void UIListViewEx::setGravity(int gravity) {
    if (m_eGravity == gravity) {
        return;
    }
    m_eGravity = gravity;
    refreshView();
}

void UIListViewEx::setItemsMargin(float margin) {
    if (m_fItemsMargin == margin) {
        return;
    }
    m_fItemsMargin = margin;
    refreshView();
}

// Each item's z-order is set to its array index before its parameter is reapplied.
void UIListViewEx::refreshView() {
    if (m_pItems == nullptr) {
        return;
    }
    const unsigned int count = m_pItems->count();
    for (unsigned int i = 0; i < count; ++i) {
        auto* item = static_cast<UIWidget*>(m_pItems->objectAtIndex(i));
        item->setZOrder(static_cast<int>(i));
        applyItemLayoutParameter(item);
    }
    // The container length counts every item at the model's size. For example, 4 items with model
    // height 50 and margin 10 give 4*50 + 3*10 = 230. With no items the length is 0, and without a
    // model the container size is left as it was.
    if (m_pModel == nullptr) {
        return;
    }
    const float n = static_cast<float>(count);
    const float gaps = count > 0 ? n - 1.0f : 0.0f;
    const CCSize& model = m_pModel->getSize();
    if (m_eDirection == SCROLLVIEW_DIR_HORIZONTAL) {
        setInnerContainerSize(CCSize(n * model.width + gaps * m_fItemsMargin, m_size.height));
    } else if (m_eDirection == SCROLLVIEW_DIR_VERTICAL) {
        setInnerContainerSize(CCSize(m_size.width, n * model.height + gaps * m_fItemsMargin));
    }
}

// The layout type is switched before the scroll view takes the direction. Any value other than
// vertical or horizontal is ignored entirely.
void UIListViewEx::setDirection(int dir) {
    if (dir == SCROLLVIEW_DIR_VERTICAL) {
        setLayoutType(LAYOUT_LINEAR_VERTICAL);
    } else if (dir == SCROLLVIEW_DIR_HORIZONTAL) {
        setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
    } else {
        return;
    }
    UIScrollView::setDirection(dir);
}

void UIListViewEx::addEventListener(CCObject* target, SEL_ListViewExEvent selector) {
    m_pListViewEventListener = target;
    m_pfnListViewEventSelector = selector;
}

// For any state other than 1, the code walks up from the sender to the ancestor that is a direct
// child of the inner container and records that ancestor's index. If no such ancestor exists, the
// previous selection stays, but the listener is still notified.
void UIListViewEx::interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    UIScrollView::interceptTouchEvent(handleState, sender, touchPoint);
    if (handleState == 1) {
        return;
    }
    for (UIWidget* widget = sender; widget != nullptr; widget = widget->getParent()) {
        if (widget->getParent() == m_pInnerContainer) {
            m_nCurSelectedIndex = getIndex(widget);
            break;
        }
    }
    if (m_pListViewEventListener != nullptr && m_pfnListViewEventSelector != nullptr) {
        (m_pListViewEventListener->*m_pfnListViewEventSelector)(this, LISTVIEWEX_ON_SELECTED_ITEM);
    }
}

// The container's cross-axis size comes from m_size, so the refresh must follow the base class's
// size update.
void UIListViewEx::onSizeChanged() {
    UIScrollView::onSizeChanged();
    refreshView();
}

UIWidget* UIListViewEx::newCloneInstance() { return UIListViewEx::create(); }

// A model that is not a UIListViewEx copies nothing, not even the scroll view's properties. The
// item model is shared and retained, not cloned. Margin and gravity may each trigger a refresh.
void UIListViewEx::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UIListViewEx*>(model);
    if (source == nullptr) {
        return;
    }
    UIScrollView::copyKindProperties(model);
    setItemModel(source->m_pModel);
    setItemsMargin(source->m_fItemsMargin);
    setGravity(source->m_eGravity);
}

// Source items are cloned in order and appended, so their margins come from this list's own
// settings.
void UIListViewEx::cloneChildrenFrom(UIWidget* model) {
    auto* source = dynamic_cast<UIListViewEx*>(model);
    if (source == nullptr) {
        return;
    }
    const unsigned int count = source->m_pItems->count();
    for (unsigned int i = 0; i < count; ++i) {
        pushBackCustomItem(static_cast<UIWidget*>(source->m_pItems->objectAtIndex(i))->clone());
    }
}

}  // namespace tarra::extension
