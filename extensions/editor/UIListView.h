// A data-driven list that recycles a fixed set of item widgets: items leaving the view on one side
// are refilled with the next data row through an update event and placed after the last visible
// item, so a long data set scrolls through a constant number of widgets.
#pragma once

#include "editor/UILayout.h"

namespace tarra::extension {

// Numbered values for axis choice; setDirection below accepts any int without checking it against
// these.
enum ListViewDirection { LISTVIEW_DIR_NONE = 0, LISTVIEW_DIR_VERTICAL = 1, LISTVIEW_DIR_HORIZONTAL = 2 };

enum ListViewMoveDirection {
    LISTVIEW_MOVE_DIR_NONE = 0,
    LISTVIEW_MOVE_DIR_UP = 1,
    LISTVIEW_MOVE_DIR_DOWN = 2,
    LISTVIEW_MOVE_DIR_LEFT = 3,
    LISTVIEW_MOVE_DIR_RIGHT = 4,
};

enum ListViewEventType { LISTVIEW_EVENT_INIT_CHILD = 0, LISTVIEW_EVENT_UPDATE_CHILD = 1 };

// Pointer to a CCObject member function; it is only callable together with the target object
// stored beside it.
typedef void (CCObject::*SEL_ListViewEvent)(CCObject*, ListViewEventType);
// Handler form for the init and update child events, which pass only the sender.
typedef void (CCObject::*SEL_ListViewChildEvent)(CCObject*);
// Casts a handler declared on a CCObject subclass to the base member-pointer type so it can be
// stored in m_pfnEventSelector.
#define listvieweventselector(_SELECTOR) (tarra::extension::SEL_ListViewEvent)(&_SELECTOR)

class UIListView : public UILayout {
public:
    UIListView();
    ~UIListView() override;
    static UIListView* create();

    void update(float dt) override;
    bool addChild(UIWidget* child) override;
    bool removeChild(UIWidget* child) override;
    void removeAllChildren() override;
    void handleChildTouch(int state, UIWidget* sender, const CCPoint& touchPoint) override;
    bool onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    void onTouchCancelled(const CCPoint& touchPoint) override;
    void onTouchLongClicked(const CCPoint& touchPoint) override;
    const char* getDescription() const override;
    void onSizeChanged() override;
    bool init() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void cloneChildrenFrom(UIWidget* model) override;
    void setClippingEnabled(bool enabled) override;
    void doLayout() override;
    void setClippingEnable(bool enabled) override;

    virtual void resetProperty();
    virtual void handlePress(const CCPoint& touchPoint);
    virtual void handleMove(const CCPoint& touchPoint);
    virtual void handleRelease(const CCPoint& touchPoint);
    // Same hook signature as the other layout widgets: a state code, the child that received the
    // touch, and the touch point.
    virtual void interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint);
    // One scroll step; false at the first or last data row.
    virtual bool scrollChildren(float offset);
    virtual void endRecordSlide();

    // Stores the value unchecked, so LISTVIEW_DIR_NONE or out-of-range ints are accepted.
    void setDirection(int dir) { m_eDirection = dir; }
    int getDirection() const { return m_eDirection; }
    void initChildWithDataLength(int length);
    int getDataLength() const { return m_nDataLength; }
    // The update child, data index and success flag are public with setters, so code outside the
    // class, such as a listener, can read and set them.
    UIWidget* getUpdateChild() const { return m_pUpdateChild; }
    void setUpdateChild(UIWidget* child) { m_pUpdateChild = child; }
    int getUpdateDataIndex() const { return m_nUpdateDataIndex; }
    void setUpdateDataIndex(int index) { m_nUpdateDataIndex = index; }
    bool getUpdateSuccess() const { return m_bUpdateSuccess; }
    void setUpdateSuccess(bool success) { m_bUpdateSuccess = success; }
    void addEventListener(CCObject* target, SEL_ListViewEvent selector);
    void addInitChildEvent(CCObject* target, SEL_ListViewChildEvent selector);
    void addUpdateChildEvent(CCObject* target, SEL_ListViewChildEvent selector);
    UIWidget* getCheckPositionChild();
    int getBeginIndex() const { return m_nBeginIndex; }
    int getEndIndex() const { return m_nEndIndex; }
    bool isAutoScrolling() const { return m_bAutoScroll; }

protected:
    float axisCoordinate(const CCPoint& nodePoint) const;
    void moveChildren(float offset);
    void collectOverChildren();
    void recycle(CCArray* over);
    void setLoopPosition();
    // Shared entry for init and update child events; the type tells which of the two is being
    // raised.
    void fireChildEvent(CCObject* target, SEL_ListViewChildEvent selector, ListViewEventType type);
    UIWidget* childAt(unsigned int index);

    // New lists scroll vertically unless setDirection is called.
    int m_eDirection = LISTVIEW_DIR_VERTICAL;
    int m_eMoveDirection = LISTVIEW_MOVE_DIR_NONE;
    float m_fTouchStartLocation = 0.0f;
    float m_fTouchEndLocation = 0.0f;
    float m_fTouchMoveStartLocation = 0.0f;
    float m_fTopBoundary = 0.0f;
    float m_fBottomBoundary = 0.0f;
    float m_fLeftBoundary = 0.0f;
    float m_fRightBoundary = 0.0f;
    bool m_bAutoScroll = false;
    float m_fAutoScrollOriginalSpeed = 0.0f;
    // Default rate of change for the auto-scroll speed; the base speed starts at 0.
    float m_fAutoScrollAcceleration = 600.0f;
    bool m_bBePressed = false;
    float m_fSlidTime = 0.0f;
    CCPoint m_moveChildPoint;
    float m_fChildFocusCancelOffset = 5.0f;
    // Both pools are created as null pointers and need allocating before use.
    CCArray* m_pChildPool = nullptr;
    CCArray* m_pUpdatePool = nullptr;
    int m_nDataLength = 0;
    int m_nBeginIndex = 0;
    int m_nEndIndex = 0;
    UIWidget* m_pUpdateChild = nullptr;
    // -1 marks that no data row has been assigned for an update yet.
    int m_nUpdateDataIndex = -1;
    bool m_bUpdateSuccess = false;
    // One array per side, so a vertical list and a horizontal list each use only their own pair.
    CCArray* m_overTopArray = nullptr;
    CCArray* m_overBottomArray = nullptr;
    CCArray* m_overLeftArray = nullptr;
    CCArray* m_overRightArray = nullptr;
    // Spacing values start at 0 until layout measures the children.
    float m_fDisBoundaryToChild_0 = 0.0f;
    float m_fDisBetweenChild = 0.0f;
    // Three listener and selector pairs: one for general list events and one each for child init
    // and child update.
    CCObject* m_pEventListener = nullptr;
    SEL_ListViewEvent m_pfnEventSelector = nullptr;
    CCObject* m_pInitChildListener = nullptr;
    SEL_ListViewChildEvent m_pfnInitChildSelector = nullptr;
    CCObject* m_pUpdateChildListener = nullptr;
    SEL_ListViewChildEvent m_pfnUpdateChildSelector = nullptr;
};

}  // namespace tarra::extension
