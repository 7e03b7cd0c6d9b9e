// Picks the one widget that takes a touch (the topmost enabled, touch-enabled widget hit, children
// before parents, later siblings before earlier ones) and drives its touch operations until the
// touch ends.
#pragma once

#include "base/CCGeometry.h"

namespace tarra {
class CCArray;
class CCTouch;
}  // namespace tarra

namespace tarra::extension {

class UIWidget;

class UIInputManager {
public:
    UIInputManager();
    virtual ~UIInputManager();

    UIInputManager(const UIInputManager&) = delete;
    UIInputManager& operator=(const UIInputManager&) = delete;

    void setRootWidget(UIWidget* root) { m_pRootWidget = root; }
    UIWidget* getRootWidget() const { return m_pRootWidget; }

    // True when a widget took the touch.
    bool onTouchBegan(CCTouch* touch);
    void onTouchMoved(CCTouch* touch);
    void onTouchEnded(CCTouch* touch);
    void onTouchCancelled(CCTouch* touch);

    // Searches the subtree for the widget that takes the world point and begins its touch.
    bool checkTouchEvent(UIWidget* widget, const CCPoint& point);

    CCArray* getSelectedWidgets() const { return m_pSelectedWidgets; }

protected:
    // Hands every selected widget its last call, first to last, emptying the list.
    void endSelectedWidgets(const CCPoint& point, bool cancelled);

    CCArray* m_pSelectedWidgets = nullptr;
    CCPoint m_touchBeganPoint;
    CCPoint m_touchMovedPoint;
    CCPoint m_touchEndedPoint;
    CCPoint m_touchCanceledPoint;
    UIWidget* m_pRootWidget = nullptr;
};

}  // namespace tarra::extension
