// A container showing a window onto a larger inner container that the user drags along one axis
// or both, with inertia after a quick drag, an optional spring-back past the edges, and animated
// or immediate scrolls to edges, corners and percentages.
#pragma once

#include "editor/UILayout.h"
#include "editor/UIScrollInterface.h"

namespace tarra::extension {

// Stored as a plain int in m_eDirection and passed as an int to setDirection. BOTH is 3, which
// equals VERTICAL (1) bitwise-OR HORIZONTAL (2); NONE is 0.
enum ScrollViewDir {
    SCROLLVIEW_DIR_NONE = 0,
    SCROLLVIEW_DIR_VERTICAL = 1,
    SCROLLVIEW_DIR_HORIZONTAL = 2,
    SCROLLVIEW_DIR_BOTH = 3,
};

// Event kinds for a SEL_ScrollViewEvent callback. Values 0 to 3 name the four edges reached and 4
// an ongoing scroll. Values 5 to 8 name a bounce at one of the four edges, in the same top,
// bottom, left, right order as 0 to 3.
enum ScrollViewEventType {
    SCROLLVIEW_EVENT_SCROLL_TO_TOP = 0,
    SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM = 1,
    SCROLLVIEW_EVENT_SCROLL_TO_LEFT = 2,
    SCROLLVIEW_EVENT_SCROLL_TO_RIGHT = 3,
    SCROLLVIEW_EVENT_SCROLLING = 4,
    SCROLLVIEW_EVENT_BOUNCE_TOP = 5,
    SCROLLVIEW_EVENT_BOUNCE_BOTTOM = 6,
    SCROLLVIEW_EVENT_BOUNCE_LEFT = 7,
    SCROLLVIEW_EVENT_BOUNCE_RIGHT = 8,
};

// Pointer to a CCObject member function that takes the sending object and the event kind. It can
// only be invoked on an object with the ->* operator, so a target and a selector are kept together
// as a pair, as in m_pEventListener and m_pfnEventSelector.
typedef void (CCObject::*SEL_ScrollViewEvent)(CCObject*, ScrollViewEventType);
// Edge callbacks carry only the sending object. The edge is implied by which of the four
// add...Event methods registered the callback.
typedef void (CCObject::*SEL_ScrollToEdgeEvent)(CCObject*);
// Casts the address of a member function of a CCObject subclass to SEL_ScrollViewEvent, so it can
// be passed where the base-class pointer type is required. The object registered with it must be
// of that subclass for the call to be valid.
#define scrollvieweventselector(_SELECTOR) (tarra::extension::SEL_ScrollViewEvent)(&_SELECTOR)

class UIScrollView : public UILayout, public UIScrollInterface {
public:
    UIScrollView();
    ~UIScrollView() override;
    static UIScrollView* create();

    void update(float dt) override;
    bool addChild(UIWidget* child) override;
    bool removeChild(UIWidget* child) override;
    void removeAllChildren() override;
    CCArray* getChildren() override;
    void handleChildTouch(int state, UIWidget* sender, const CCPoint& touchPoint) override;
    bool onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    void onTouchCancelled(const CCPoint& touchPoint) override;
    void onTouchLongClicked(const CCPoint& touchPoint) override;
    const char* getDescription() const override;
    void onSizeChanged() override;
    bool init() override;
    void initRenderer() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void cloneChildrenFrom(UIWidget* model) override;
    void setClippingEnabled(bool enabled) override;
    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    void doLayout() override;
    void setClippingEnable(bool enabled) override;

    // Takes a plain int rather than a ScrollViewDir, so callers pass one of the ScrollViewDir
    // values 0 to 3. The value starts as vertical through the default of m_eDirection.
    virtual void setDirection(int dir);
    int getDirection() const { return m_eDirection; }
    // One scroll step; false when it was cut at a limit.
    virtual bool scrollChildren(float offsetX, float offsetY);
    virtual void endRecordSlide();

    void setBounceEnabled(bool enabled) { m_bBounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bBounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { m_bInertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return m_bInertiaScrollEnabled; }
    UILayout* getInnerContainer() const { return m_pInnerContainer; }
    const CCSize& getInnerContainerSize() const;
    void setInnerContainerSize(const CCSize& size);
    bool isAutoScrolling() const { return m_bAutoScroll; }
    bool isBouncing() const { return m_bBouncing; }

    void addEventListener(CCObject* target, SEL_ScrollViewEvent selector);
    void addScrollToTopEvent(CCObject* target, SEL_ScrollToEdgeEvent selector);
    void addScrollToBottomEvent(CCObject* target, SEL_ScrollToEdgeEvent selector);
    void addScrollToLeftEvent(CCObject* target, SEL_ScrollToEdgeEvent selector);
    void addScrollToRightEvent(CCObject* target, SEL_ScrollToEdgeEvent selector);

    // The scrollTo family takes a duration and an attenuated flag. The jumpTo family below takes
    // neither.
    void scrollToBottom(float time, bool attenuated);
    void scrollToTop(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToTopLeft(float time, bool attenuated);
    void scrollToTopRight(float time, bool attenuated);
    void scrollToBottomLeft(float time, bool attenuated);
    void scrollToBottomRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    // Takes the horizontal and vertical percentages packed as the x and y of one CCPoint.
    void scrollToPercentBothDirection(const CCPoint& percent, float time, bool attenuated);

    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const CCPoint& percent);

protected:
    // One registered edge callback as a target and selector pair. Both members default to null.
    struct EdgeListener {
        CCObject* target = nullptr;
        SEL_ScrollToEdgeEvent selector = nullptr;
    };
    // Four enumerators numbered 0 to 3 in top, bottom, left, right order. This matches the four
    // slots of m_edgeListeners and the order of the edge events in ScrollViewEventType.
    enum Edge { EDGE_TOP, EDGE_BOTTOM, EDGE_LEFT, EDGE_RIGHT };

    void handlePress(const CCPoint& touchPoint) override;
    void handleMove(const CCPoint& touchPoint) override;
    void handleRelease(const CCPoint& touchPoint) override;
    void interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;

    void moveChildren(float offsetX, float offsetY);
    void startRecordSlide();
    void stopAutoScrollChildren();
    void startAutoScrollChildrenWithOriginalSpeed(const CCPoint& dir, float v, bool attenuated,
                                                  float acceleration);
    void startAutoScrollChildrenWithDestination(const CCPoint& des, float time, bool attenuated);
    void autoScrollChildren(float dt);
    bool checkCustomScrollDestination(float* offsetX, float* offsetY);
    bool checkNeedBounce();
    void checkBounceBoundary();
    void stopBounceChildren();
    void bounceChildren(float dt);
    bool bounceScrollChildren(float offsetX, float offsetY);
    void jumpToDestination(const CCPoint& des);
    void scrollToEdgeEvent(Edge edge);
    void scrollEvent(ScrollViewEventType type);
    // Clamps one offset against one edge limit; fires the edge event when it applies.
    bool clampEdge(Edge edge, float* offset, bool bounceLimits);
    float edgePosition(Edge edge) const;
    float edgeLimit(Edge edge, bool bounceLimits) const;

    // getInnerContainer returns this same pointer, and it starts as null before initialisation.
    UILayout* m_pInnerContainer = nullptr;
    int m_eDirection = SCROLLVIEW_DIR_VERTICAL;
    CCPoint m_touchBeganPoint;
    CCPoint m_touchMovedPoint;
    CCPoint m_touchEndedPoint;
    CCPoint m_touchMovingPoint;
    CCPoint m_autoScrollDir;
    // First set of four edge limits, one per Edge. The m_fBounce fields below form a second set of
    // four, matching the bounceLimits choice taken by edgeLimit and clampEdge.
    float m_fTopBoundary = 0.0f;
    float m_fBottomBoundary = 0.0f;
    float m_fLeftBoundary = 0.0f;
    float m_fRightBoundary = 0.0f;
    float m_fBounceTopBoundary = 0.0f;
    float m_fBounceBottomBoundary = 0.0f;
    float m_fBounceLeftBoundary = 0.0f;
    float m_fBounceRightBoundary = 0.0f;
    bool m_bAutoScroll = false;
    float m_fAutoScrollAddUpTime = 0.0f;
    float m_fAutoScrollOriginalSpeed = 0.0f;
    // Defaults to -1000. startAutoScrollChildrenWithOriginalSpeed also takes an acceleration
    // argument of its own.
    float m_fAutoScrollAcceleration = -1000.0f;
    bool m_bIsAutoScrollSpeedAttenuated = false;
    bool m_bNeedCheckAutoScrollDestination = false;
    CCPoint m_autoScrollDestination;
    bool m_bBePressed = false;
    float m_fSlidTime = 0.0f;
    CCPoint m_moveChildPoint;
    float m_fChildFocusCancelOffset = 5.0f;
    // Four independent flags, one per edge. Because each is separate, more than one can be set at
    // the same time, such as top and left.
    bool m_bLeftBounceNeeded = false;
    bool m_bTopBounceNeeded = false;
    bool m_bRightBounceNeeded = false;
    bool m_bBottomBounceNeeded = false;
    bool m_bBounceEnabled = false;
    bool m_bBouncing = false;
    CCPoint m_bounceDir;
    float m_fBounceOriginalSpeed = 0.0f;
    bool m_bInertiaScrollEnabled = true;
    // Holds only one target and selector pair for the general event listener. This is kept apart
    // from the per-edge callbacks in m_edgeListeners.
    CCObject* m_pEventListener = nullptr;
    SEL_ScrollViewEvent m_pfnEventSelector = nullptr;
    // Four slots, one for each Edge enumerator, each filled by the matching add...Event method.
    EdgeListener m_edgeListeners[4];
};

}  // namespace tarra::extension
