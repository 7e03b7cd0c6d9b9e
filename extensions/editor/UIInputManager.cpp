/*
 * Routes one touch at a time through a widget tree. onTouchBegan records the point, and
 * checkTouchEvent walks the tree from the root, adding the first widget that accepts to
 * m_pSelectedWidgets. Moves go to every selected widget. End or cancel gives each one its final
 * call and empties the list. The list is retained in the constructor and released in the
 * destructor.
 */
#include "editor/UIInputManager.h"

#include "base/CCArray.h"
#include "director/CCTouch.h"
#include "editor/UIWidget.h"

namespace tarra::extension {

UIInputManager::UIInputManager() {
    m_pSelectedWidgets = CCArray::create();
    m_pSelectedWidgets->retain();
}

UIInputManager::~UIInputManager() {
    m_pSelectedWidgets->removeAllObjects();
    m_pSelectedWidgets->release();
}

bool UIInputManager::checkTouchEvent(UIWidget* widget, const CCPoint& point) {
    if (!widget) return false;
    CCArray* children = widget->getChildren();
    // Children are tried from last to first, and all of them before their parent. The first one
    // that accepts stops the whole search.
    for (unsigned int i = children->count(); i > 0; --i) {
        if (checkTouchEvent(static_cast<UIWidget*>(children->objectAtIndex(i - 1)), point)) return true;
    }
    // A widget takes the touch only when it is enabled, touch-enabled and hit, and the
    // clipping-ancestor check also passes.
    if (widget->isEnabled() && widget->isTouchEnabled() && widget->hitTest(point) &&
        widget->clippingAncestorsContainPoint(point)) {
        m_pSelectedWidgets->addObject(widget);
        widget->onTouchBegan(point);
        return true;
    }
    return false;
}

bool UIInputManager::onTouchBegan(CCTouch* touch) {
    m_touchBeganPoint = touch->getLocation();
    checkTouchEvent(m_pRootWidget, m_touchBeganPoint);
    // Claimed only when some widget was selected; a point that no widget accepts answers false.
    return m_pSelectedWidgets->count() > 0;
}

void UIInputManager::onTouchMoved(CCTouch* touch) {
    m_touchMovedPoint = touch->getLocation();
    // Counted at the start: a callback may end its own touch.
    unsigned int count = m_pSelectedWidgets->count();
    // Both bounds apply: the starting count and the current count, so the loop neither reaches
    // widgets added during callbacks nor indexes past a list that shrank.
    for (unsigned int i = 0; i < count && i < m_pSelectedWidgets->count(); ++i) {
        static_cast<UIWidget*>(m_pSelectedWidgets->objectAtIndex(i))->onTouchMoved(m_touchMovedPoint);
    }
}

void UIInputManager::endSelectedWidgets(const CCPoint& point, bool cancelled) {
    unsigned int count = m_pSelectedWidgets->count();
    // The front item is taken each time. Bounding the loop by the starting count leaves any
    // widgets that callbacks add for a later end.
    for (unsigned int i = 0; i < count && m_pSelectedWidgets->count() > 0; ++i) {
        auto* widget = static_cast<UIWidget*>(m_pSelectedWidgets->objectAtIndex(0));
        // The list's reference is dropped only after the last callback, so a widget its parent
        // released during the touch lives through it.
        m_pSelectedWidgets->removeObjectAtIndex(0, false);
        if (cancelled) {
            widget->onTouchCancelled(point);
        } else {
            widget->onTouchEnded(point);
        }
        widget->release();
    }
}

void UIInputManager::onTouchEnded(CCTouch* touch) {
    m_touchEndedPoint = touch->getLocation();
    endSelectedWidgets(m_touchEndedPoint, false);
}

void UIInputManager::onTouchCancelled(CCTouch* touch) {
    m_touchCanceledPoint = touch->getLocation();
    endSelectedWidgets(m_touchCanceledPoint, true);
}

}  // namespace tarra::extension
