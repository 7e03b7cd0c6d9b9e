// A container showing one page at a time from a horizontal row of pages of its own size; a drag
// moves the row and the release settles it on the next, previous or current page in 0.2 s.
#pragma once

#include "editor/UILayout.h"
#include "editor/UIScrollInterface.h"

namespace tarra::extension {

// Direction of the latest horizontal drag step and of an auto-scroll; left means the content moves
// toward smaller x.
enum PageViewTouchDir { PAGEVIEW_TOUCH_LEFT = 0, PAGEVIEW_TOUCH_RIGHT = 1 };
enum PageViewEventType { PAGEVIEW_EVENT_TURNING = 0 };

// Listener signatures: the general event carries an event type, the turning event only the sender.
typedef void (CCObject::*SEL_PageViewEvent)(CCObject*, PageViewEventType);
typedef void (CCObject::*SEL_PageTurningEvent)(CCObject*);
// Casts a member function to SEL_PageViewEvent for addEventListener.
#define pagevieweventselector(_SELECTOR) (tarra::extension::SEL_PageViewEvent)(&_SELECTOR)

// Takes touch routing through UIScrollInterface's hooks; its pages are UILayout containers.
class UIPageView : public UILayout, public UIScrollInterface {
public:
    UIPageView();
    ~UIPageView() override;
    static UIPageView* create();

    void update(float dt) override;
    bool addChild(UIWidget* child) override;
    bool removeChild(UIWidget* child) override;
    void removeAllChildren() override;
    void handleChildTouch(int state, UIWidget* sender, const CCPoint& touchPoint) override;
    bool onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    void onTouchCancelled(const CCPoint& touchPoint) override;
    const char* getDescription() const override;
    void onSizeChanged() override;
    bool init() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void cloneChildrenFrom(UIWidget* model) override;
    void setClippingEnabled(bool enabled) override;
    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    void doLayout() override;
    void setClippingEnable(bool enabled) override;

    void addWidgetToPage(UIWidget* widget, int pageIdx, bool forceCreate);
    void addPage(UILayout* page);
    void insertPage(UILayout* page, int idx);
    void removePage(UILayout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    void scrollToPage(int idx);
    int getCurPageIndex() const { return m_nCurPageIdx; }
    CCArray* getPages() const { return m_pages; }
    UILayout* getPage(int index);
    void addEventListener(CCObject* target, SEL_PageViewEvent selector);
    void addPageTurningEvent(CCObject* target, SEL_PageTurningEvent selector);
    bool isAutoScrolling() const { return m_bIsAutoScrolling; }

protected:
    void handlePress(const CCPoint& touchPoint) override;
    void handleMove(const CCPoint& touchPoint) override;
    void handleRelease(const CCPoint& touchPoint) override;
    void interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;
    virtual bool scrollPages(float offset);

    float getPositionXByIndex(int idx) const;
    void updateBoundaryPages();
    void updateChildrenPosition();
    void movePages(float offset);
    void pageTurningEvent();

    // Index of the page placed at x 0; all page positions are computed from it.
    int m_nCurPageIdx = 0;
    CCArray* m_pages = nullptr;
    // handleMove sets this on each nonzero step, and scrollPages uses it to choose which end of
    // the row to clamp.
    int m_touchMoveDir = PAGEVIEW_TOUCH_LEFT;
    float m_fTouchStartLocation = 0.0f;
    float m_fTouchMoveStartLocation = 0.0f;
    CCPoint m_movePagePoint;
    // First and last pages of the row, both null when there are none.
    UIWidget* m_pLeftChild = nullptr;
    UIWidget* m_pRightChild = nullptr;
    // Limits for the first page's left edge and the last page's right edge; onSizeChanged sets the
    // right one to the view width.
    float m_fLeftBoundary = 0.0f;
    float m_fRightBoundary = 0.0f;
    bool m_bIsAutoScrolling = false;
    // Remaining signed distance of the auto-scroll; it reaches exactly 0 when the scroll ends.
    float m_fAutoScrollDistance = 0.0f;
    // Points per second, chosen so the move lasts 0.2 s.
    float m_fAutoScrollSpeed = 0.0f;
    int m_nAutoScrollDir = PAGEVIEW_TOUCH_LEFT;
    // Horizontal distance in points that a child's drag must pass before the page view takes it
    // over.
    float m_fChildFocusCancelOffset = 5.0f;
    CCObject* m_pPageViewEventListener = nullptr;
    SEL_PageViewEvent m_pfnPageViewEventSelector = nullptr;
    CCObject* m_pPageTurningListener = nullptr;
    SEL_PageTurningEvent m_pfnPageTurningSelector = nullptr;
};

}  // namespace tarra::extension
