/*
 * Scrolls an inner container layout that holds every child added to the view; the container is
 * kept at least the view's size. Its edges are compared either with the view's strict limits or
 * with looser bounce limits that sit a third of the way into the view. Touch steps, inertia,
 * bounces and programmatic moves all end in moveChildren, while scrollChildren and
 * bounceScrollChildren clamp each step at the limits and fire scroll events. Releasing a drag
 * first tries a bounce back inside the view, and otherwise starts an inertia auto-scroll; update
 * then advances auto-scroll, bounce and the slide timer each frame. scrollTo* animates the
 * container's bottom-left corner toward a position, jumpTo* places it there at once.
 */
#include "editor/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

namespace {
// A drag must last longer than this many seconds to start inertia.
constexpr float kInertiaMinSlideTime = 0.016f;
// Upper limit on inertia speed, in points per second.
constexpr float kInertiaMaxSpeed = 1000.0f;
// Deceleration of inertia and of scrolls given the default acceleration, in points per second
// squared. Starting at the 1000 cap, motion stops after 1 s and 500 points.
constexpr float kAutoScrollAcceleration = -1000.0f;
// A bounce brings the content back in this many seconds.
constexpr float kBounceTime = 0.2f;
}  // namespace

UIScrollView::UIScrollView() = default;

// Listeners are stored only as pointers, so they are cleared rather than released.
UIScrollView::~UIScrollView() {
    m_pEventListener = nullptr;
    m_pfnEventSelector = nullptr;
    for (EdgeListener& listener : m_edgeListeners) {
        listener = EdgeListener();
    }
}

UIScrollView* UIScrollView::create() { return ccCreateInitialised<UIScrollView>(); }

// Relies on initRenderer having already created the inner container, which gets no touch handling
// of its own.
bool UIScrollView::init() {
    if (!UILayout::init()) {
        return false;
    }
    setUpdateEnabled(true);
    setTouchEnabled(true);
    setClippingEnabled(true);
    m_pInnerContainer->setTouchEnabled(false);
    return true;
}

// The layout's own addChild makes the inner container a direct child of the layout.
void UIScrollView::initRenderer() {
    UILayout::initRenderer();
    m_pInnerContainer = UILayout::create();
    // The layout's own addChild: the scroll view's would forward into the inner container.
    UILayout::addChild(m_pInnerContainer);
}

// Children are added to and removed from the inner container, so they scroll with it. Layout type
// and doLayout are forwarded the same way.
bool UIScrollView::addChild(UIWidget* child) { return m_pInnerContainer->addChild(child); }
bool UIScrollView::removeChild(UIWidget* child) { return m_pInnerContainer->removeChild(child); }
void UIScrollView::removeAllChildren() { m_pInnerContainer->removeAllChildren(); }

// Until initRenderer has created the inner container, the layout's own children are returned.
CCArray* UIScrollView::getChildren() {
    return m_pInnerContainer != nullptr ? m_pInnerContainer->getChildren() : UILayout::getChildren();
}

void UIScrollView::setClippingEnabled(bool enabled) { UILayout::setClippingEnabled(enabled); }
void UIScrollView::setClippingEnable(bool enabled) { setClippingEnabled(enabled); }
void UIScrollView::setLayoutType(LayoutType type) { m_pInnerContainer->setLayoutType(type); }
LayoutType UIScrollView::getLayoutType() const { return m_pInnerContainer->getLayoutType(); }
void UIScrollView::doLayout() { m_pInnerContainer->doLayout(); }

const char* UIScrollView::getDescription() const { return "ScrollView"; }

// The strict limits become top = height and right = width; the bottom and left limits are left as
// they are. Bounce limits sit a third inside, so a height of 300 gives a bounce top of 200 and a
// bounce bottom of 100. The inner container is grown to at least the view size and aligned to the
// top: an 800-high container in a 300 view sits at y -500.
void UIScrollView::onSizeChanged() {
    UILayout::onSizeChanged();
    const float w = m_size.width;
    const float h = m_size.height;
    m_fTopBoundary = h;
    m_fRightBoundary = w;
    m_fBounceTopBoundary = h - h / 3.0f;
    m_fBounceBottomBoundary = h / 3.0f;
    m_fBounceLeftBoundary = w / 3.0f;
    m_fBounceRightBoundary = w - w / 3.0f;
    const CCSize& inner = m_pInnerContainer->getSize();
    const CCSize fitted(std::max(inner.width, w), std::max(inner.height, h));
    m_pInnerContainer->setSize(fitted);
    m_pInnerContainer->setPosition(CCPoint(0.0f, h - fitted.height));
}

const CCSize& UIScrollView::getInnerContainerSize() const { return m_pInnerContainer->getSize(); }

// A size smaller than the view is raised to the view size. In vertical mode the container shifts
// by the change in height so its top stays put; growing from 800 to 1000 moves it down by 200. In
// horizontal mode it shifts left by the growth only when its right edge, measured after the
// resize, lies inside the view, which keeps that edge in place. All shifts go through
// scrollChildren, so they are clamped and fire scroll events.
void UIScrollView::setInnerContainerSize(const CCSize& size) {
    const CCSize old = m_pInnerContainer->getSize();
    const CCSize fitted(std::max(size.width, m_size.width), std::max(size.height, m_size.height));
    m_pInnerContainer->setSize(fitted);
    const bool rightInView = m_pInnerContainer->getRightInParent() <= m_size.width;
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL:
            scrollChildren(0.0f, old.height - fitted.height);
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            if (rightInView) {
                scrollChildren(old.width - fitted.width, 0.0f);
            }
            break;
        case SCROLLVIEW_DIR_BOTH:
            scrollChildren(rightInView ? old.width - fitted.width : 0.0f, old.height - fitted.height);
            break;
        default:
            break;
    }
}

void UIScrollView::setDirection(int dir) { m_eDirection = dir; }

// Every scroll path ends here; m_moveChildPoint holds the container's new position.
void UIScrollView::moveChildren(float offsetX, float offsetY) {
    m_moveChildPoint = m_pInnerContainer->getPosition() + CCPoint(offsetX, offsetY);
    m_pInnerContainer->setPosition(m_moveChildPoint);
}

// Edges of the container in the view's coordinates. Any edge other than top, bottom or left is
// treated as right.
float UIScrollView::edgePosition(Edge edge) const {
    switch (edge) {
        case EDGE_TOP:
            return m_pInnerContainer->getTopInParent();
        case EDGE_BOTTOM:
            return m_pInnerContainer->getBottomInParent();
        case EDGE_LEFT:
            return m_pInnerContainer->getLeftInParent();
        default:
            return m_pInnerContainer->getRightInParent();
    }
}

float UIScrollView::edgeLimit(Edge edge, bool bounceLimits) const {
    switch (edge) {
        case EDGE_TOP:
            return bounceLimits ? m_fBounceTopBoundary : m_fTopBoundary;
        case EDGE_BOTTOM:
            return bounceLimits ? m_fBounceBottomBoundary : m_fBottomBoundary;
        case EDGE_LEFT:
            return bounceLimits ? m_fBounceLeftBoundary : m_fLeftBoundary;
        default:
            return bounceLimits ? m_fBounceRightBoundary : m_fRightBoundary;
    }
}

// If the step would carry the edge to or past its limit, the offset is shortened to land exactly
// on the limit and the edge event fires. Example: bottom at -20, limit 0, offset 50 gives offset
// 20; against a bounce limit of 100 the same step is not clamped.
bool UIScrollView::clampEdge(Edge edge, float* offset, bool bounceLimits) {
    const float position = edgePosition(edge);
    const float limit = edgeLimit(edge, bounceLimits);
    // The content's bottom and left edges must stay at or below their limits, its top and right
    // edges at or above theirs.
    const bool lowEdge = edge == EDGE_BOTTOM || edge == EDGE_LEFT;
    const bool reached = lowEdge ? position + *offset >= limit : position + *offset <= limit;
    if (!reached) {
        return false;
    }
    *offset = limit - position;
    scrollToEdgeEvent(edge);
    return true;
}

// The scrolling event fires on every call, even when nothing moves. The result is false when any
// edge was reached, and auto-scroll treats that as its end. With bounce on, the looser limits let
// the content be dragged up to a third into the view.
bool UIScrollView::scrollChildren(float offsetX, float offsetY) {
    scrollEvent(SCROLLVIEW_EVENT_SCROLLING);
    const bool bounce = m_bBounceEnabled;
    bool scrollEnabled = true;
    float realX = offsetX;
    float realY = offsetY;
    // Each test sees the requested offset; when two tests of one axis apply the second wins.
    auto clamp = [&](Edge edge, float requested, float* real) {
        float value = requested;
        if (clampEdge(edge, &value, bounce)) {
            *real = value;
            scrollEnabled = false;
        }
    };
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL:
            clamp(EDGE_BOTTOM, offsetY, &realY);
            clamp(EDGE_TOP, offsetY, &realY);
            moveChildren(0.0f, realY);
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            clamp(EDGE_RIGHT, offsetX, &realX);
            clamp(EDGE_LEFT, offsetX, &realX);
            moveChildren(realX, 0.0f);
            break;
        case SCROLLVIEW_DIR_BOTH:
            // Only the edges the content moves towards are tested, x before y.
            if (offsetX > 0.0f) {
                clamp(EDGE_LEFT, offsetX, &realX);
            } else if (offsetX < 0.0f) {
                clamp(EDGE_RIGHT, offsetX, &realX);
            }
            if (offsetY > 0.0f) {
                clamp(EDGE_BOTTOM, offsetY, &realY);
            } else if (offsetY < 0.0f) {
                clamp(EDGE_TOP, offsetY, &realY);
            }
            moveChildren(realX, realY);
            break;
        default:
            break;
    }
    return scrollEnabled;
}

// A new press cancels any auto-scroll and bounce and restarts the slide timer.
void UIScrollView::startRecordSlide() {
    stopAutoScrollChildren();
    stopBounceChildren();
    m_fSlidTime = 0.0f;
}

// A bounce back takes priority over inertia. Otherwise the speed is the whole drag's distance,
// from press to release, divided by the time held, up to the cap. For example, 200 points in 0.1 s
// gives 2000, which is capped to 1000. In both-direction mode the straight-line length and its
// unit direction are used.
void UIScrollView::endRecordSlide() {
    if (checkNeedBounce()) {
        return;
    }
    if (!m_bInertiaScrollEnabled || m_fSlidTime <= kInertiaMinSlideTime) {
        return;
    }
    float distance = 0.0f;
    CCPoint dir;
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL:
            distance = m_touchEndedPoint.y - m_touchBeganPoint.y;
            dir = distance < 0.0f ? CCPoint(0.0f, -1.0f) : CCPoint(0.0f, 1.0f);
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            distance = m_touchEndedPoint.x - m_touchBeganPoint.x;
            dir = distance < 0.0f ? CCPoint(-1.0f, 0.0f) : CCPoint(1.0f, 0.0f);
            break;
        case SCROLLVIEW_DIR_BOTH: {
            const CCPoint vector = m_touchEndedPoint - m_touchBeganPoint;
            distance = vector.getLength();
            dir = vector.normalize();
            break;
        }
        default:
            break;
    }
    // With no scroll direction the distance stays 0, so the attenuated auto-scroll stops on its
    // first frame.
    const float speed = std::min(std::fabs(distance) / m_fSlidTime, kInertiaMaxSpeed);
    startAutoScrollChildrenWithOriginalSpeed(dir, speed, true, kAutoScrollAcceleration);
    m_fSlidTime = 0.0f;
}

void UIScrollView::stopAutoScrollChildren() {
    m_bAutoScroll = false;
    m_fAutoScrollOriginalSpeed = 0.0f;
    m_fAutoScrollAddUpTime = 0.0f;
}

// Resets the elapsed time. When attenuated, the speed along dir is v + acceleration × elapsed;
// otherwise it stays v.
void UIScrollView::startAutoScrollChildrenWithOriginalSpeed(const CCPoint& dir, float v, bool attenuated,
                                                            float acceleration) {
    stopAutoScrollChildren();
    m_autoScrollDir = dir;
    m_bIsAutoScrollSpeedAttenuated = attenuated;
    m_fAutoScrollOriginalSpeed = v;
    m_bAutoScroll = true;
    m_fAutoScrollAcceleration = acceleration;
}

// Attenuated: the scroll starts at 2L/t and decelerates at 2L/t², so it reaches zero after t,
// having covered L; 300 points in 0.5 s starts at 1200 with -2400. Not attenuated: the speed is a
// constant L/t, and a destination check on each frame stops the scroll there.
void UIScrollView::startAutoScrollChildrenWithDestination(const CCPoint& des, float time, bool attenuated) {
    // No time to travel in: the content is placed at the destination at once.
    if (time <= 0.0f) {
        stopAutoScrollChildren();
        m_pInnerContainer->setPosition(des);
        return;
    }
    m_bNeedCheckAutoScrollDestination = false;
    m_autoScrollDestination = des;
    const CCPoint vector = des - m_pInnerContainer->getPosition();
    const CCPoint dir = vector.normalize();
    const float length = vector.getLength();
    float acceleration = kAutoScrollAcceleration;
    float speed = 0.0f;
    if (attenuated) {
        acceleration = -(2.0f * length) / (time * time);
        speed = 2.0f * length / time;
    } else {
        m_bNeedCheckAutoScrollDestination = true;
        speed = length / time;
    }
    startAutoScrollChildrenWithOriginalSpeed(dir, speed, attenuated, acceleration);
}

// An attenuated scroll stops when its speed reaches 0 or a step is clamped. A constant scroll
// moves speed × dt and shortens the step at the destination. Either way a stop is followed by a
// bounce check.
void UIScrollView::autoScrollChildren(float dt) {
    const float lastTime = m_fAutoScrollAddUpTime;
    m_fAutoScrollAddUpTime += dt;
    if (m_bIsAutoScrollSpeedAttenuated) {
        const float nowSpeed =
            m_fAutoScrollOriginalSpeed + m_fAutoScrollAcceleration * m_fAutoScrollAddUpTime;
        if (nowSpeed <= 0.0f) {
            stopAutoScrollChildren();
            checkNeedBounce();
            return;
        }
        // Exact distance under constant deceleration over this frame.
        const float distance =
            (m_fAutoScrollOriginalSpeed + m_fAutoScrollAcceleration * (2.0f * lastTime + dt) * 0.5f) * dt;
        if (!scrollChildren(distance * m_autoScrollDir.x, distance * m_autoScrollDir.y)) {
            stopAutoScrollChildren();
            checkNeedBounce();
        }
        return;
    }
    float offsetX = m_autoScrollDir.x * dt * m_fAutoScrollOriginalSpeed;
    float offsetY = m_autoScrollDir.y * dt * m_fAutoScrollOriginalSpeed;
    bool notDone = true;
    if (m_bNeedCheckAutoScrollDestination) {
        notDone = checkCustomScrollDestination(&offsetX, &offsetY);
    }
    const bool scrollEnabled = scrollChildren(offsetX, offsetY);
    if (!notDone || !scrollEnabled) {
        stopAutoScrollChildren();
        checkNeedBounce();
    }
}

// Compares the container's bottom or left edge with the destination along the direction of travel
// and cuts the step to land on it. Returns false once the destination is reached. In
// both-direction mode each moving axis is checked, judged by the sign of its step.
bool UIScrollView::checkCustomScrollDestination(float* offsetX, float* offsetY) {
    const float bottom = m_pInnerContainer->getBottomInParent();
    const float left = m_pInnerContainer->getLeftInParent();
    bool scrollEnabled = true;
    auto check = [&scrollEnabled](float edge, float* offset, float destination, bool forward) {
        const bool reached = forward ? edge + *offset >= destination : edge + *offset <= destination;
        if (reached) {
            *offset = destination - edge;
            scrollEnabled = false;
        }
    };
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL:
            check(bottom, offsetY, m_autoScrollDestination.y, m_autoScrollDir.y > 0.0f);
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            check(left, offsetX, m_autoScrollDestination.x, m_autoScrollDir.x > 0.0f);
            break;
        case SCROLLVIEW_DIR_BOTH:
            if (*offsetX != 0.0f) {
                check(left, offsetX, m_autoScrollDestination.x, *offsetX > 0.0f);
            }
            if (*offsetY != 0.0f) {
                check(bottom, offsetY, m_autoScrollDestination.y, *offsetY > 0.0f);
            }
            break;
        default:
            // Nothing moves, so there is nothing to wait for.
            scrollEnabled = false;
            break;
    }
    return scrollEnabled;
}

// Each flag is set when the container leaves a gap on that side, for example when its bottom edge
// is above the bottom limit. Every such edge also fires its edge event.
void UIScrollView::checkBounceBoundary() {
    m_bBottomBounceNeeded = m_pInnerContainer->getBottomInParent() > m_fBottomBoundary;
    if (m_bBottomBounceNeeded) {
        scrollToEdgeEvent(EDGE_BOTTOM);
    }
    m_bTopBounceNeeded = m_pInnerContainer->getTopInParent() < m_fTopBoundary;
    if (m_bTopBounceNeeded) {
        scrollToEdgeEvent(EDGE_TOP);
    }
    m_bRightBounceNeeded = m_pInnerContainer->getRightInParent() < m_fRightBoundary;
    if (m_bRightBounceNeeded) {
        scrollToEdgeEvent(EDGE_RIGHT);
    }
    m_bLeftBounceNeeded = m_pInnerContainer->getLeftInParent() > m_fLeftBoundary;
    if (m_bLeftBounceNeeded) {
        scrollToEdgeEvent(EDGE_LEFT);
    }
}

// Returns false when bounce is off or there is no gap, so inertia may run instead. The vector
// pulls the offending edges back to the view's edges: corner cases move on two axes, a single edge
// only on its own axis. The speed is length / 0.2, so the bounce takes 0.2 s; a top edge at 250 in
// a 300 view gives (0, 50) at 250 per second.
bool UIScrollView::checkNeedBounce() {
    if (!m_bBounceEnabled) {
        return false;
    }
    checkBounceBoundary();
    if (!m_bTopBounceNeeded && !m_bBottomBounceNeeded && !m_bLeftBounceNeeded && !m_bRightBounceNeeded) {
        return false;
    }
    const float w = m_size.width;
    const float h = m_size.height;
    const float left = m_pInnerContainer->getLeftInParent();
    const float right = m_pInnerContainer->getRightInParent();
    const float top = m_pInnerContainer->getTopInParent();
    const float bottom = m_pInnerContainer->getBottomInParent();
    CCPoint vector;
    if (m_bTopBounceNeeded && m_bLeftBounceNeeded) {
        vector = CCPoint(0.0f, h) - CCPoint(left, top);
    } else if (m_bTopBounceNeeded && m_bRightBounceNeeded) {
        vector = CCPoint(w, h) - CCPoint(right, top);
    } else if (m_bBottomBounceNeeded && m_bLeftBounceNeeded) {
        vector = CCPoint(0.0f, 0.0f) - CCPoint(left, bottom);
    } else if (m_bBottomBounceNeeded && m_bRightBounceNeeded) {
        vector = CCPoint(w, 0.0f) - CCPoint(right, bottom);
    } else if (m_bTopBounceNeeded) {
        vector = CCPoint(0.0f, h) - CCPoint(0.0f, top);
    } else if (m_bBottomBounceNeeded) {
        vector = CCPoint(0.0f, 0.0f) - CCPoint(0.0f, bottom);
    } else if (m_bLeftBounceNeeded) {
        vector = CCPoint(0.0f, 0.0f) - CCPoint(left, 0.0f);
    } else {
        vector = CCPoint(w, 0.0f) - CCPoint(right, 0.0f);
    }
    m_fBounceOriginalSpeed = vector.getLength() / kBounceTime;
    m_bounceDir = vector.normalize();
    m_bBouncing = true;
    return true;
}

void UIScrollView::stopBounceChildren() {
    m_bBouncing = false;
    m_fBounceOriginalSpeed = 0.0f;
    m_bLeftBounceNeeded = false;
    m_bRightBounceNeeded = false;
    m_bTopBounceNeeded = false;
    m_bBottomBounceNeeded = false;
}

// Each frame moves bounce speed × dt along the bounce direction until bounceScrollChildren lands
// on a limit.
void UIScrollView::bounceChildren(float dt) {
    if (m_fBounceOriginalSpeed <= 0.0f) {
        stopBounceChildren();
        return;
    }
    if (!bounceScrollChildren(m_bounceDir.x * dt * m_fBounceOriginalSpeed,
                              m_bounceDir.y * dt * m_fBounceOriginalSpeed)) {
        stopBounceChildren();
    }
}

// Checks the edge moving toward the view's edge, chosen by the sign of the step: a rightward step
// checks the right edge against the right limit. A landing step is cut to fit exactly and fires
// the matching bounce event. Only the strict limits are used here.
bool UIScrollView::bounceScrollChildren(float offsetX, float offsetY) {
    bool scrollEnabled = true;
    float realX = offsetX;
    float realY = offsetY;
    auto check = [&](float edge, float requested, float* real, float boundary, bool forward,
                     ScrollViewEventType event) {
        const bool reached = forward ? edge + requested >= boundary : edge + requested <= boundary;
        if (reached) {
            *real = boundary - edge;
            scrollEvent(event);
            scrollEnabled = false;
        }
    };
    if (offsetX > 0.0f) {
        check(m_pInnerContainer->getRightInParent(), offsetX, &realX, m_fRightBoundary, true,
              SCROLLVIEW_EVENT_BOUNCE_RIGHT);
    } else if (offsetX < 0.0f) {
        check(m_pInnerContainer->getLeftInParent(), offsetX, &realX, m_fLeftBoundary, false,
              SCROLLVIEW_EVENT_BOUNCE_LEFT);
    }
    if (offsetY > 0.0f) {
        check(m_pInnerContainer->getTopInParent(), offsetY, &realY, m_fTopBoundary, true,
              SCROLLVIEW_EVENT_BOUNCE_TOP);
    } else if (offsetY < 0.0f) {
        check(m_pInnerContainer->getBottomInParent(), offsetY, &realY, m_fBottomBoundary, false,
              SCROLLVIEW_EVENT_BOUNCE_BOTTOM);
    }
    moveChildren(realX, realY);
    return scrollEnabled;
}

// Auto-scroll runs first, so a bounce it starts also moves in the same frame. The slide time grows
// only while pressed.
void UIScrollView::update(float dt) {
    if (m_bAutoScroll) {
        autoScrollChildren(dt);
    }
    if (m_bBouncing) {
        bounceChildren(dt);
    }
    if (m_bBePressed) {
        m_fSlidTime += dt;
    }
}

// The point is converted to container node space, and the moving point restarts at the press.
void UIScrollView::handlePress(const CCPoint& touchPoint) {
    m_touchBeganPoint = getContainerNode()->convertToNodeSpace(touchPoint);
    m_touchMovingPoint = m_touchBeganPoint;
    startRecordSlide();
    m_bBePressed = true;
}

// The delta is taken from the previous move point, so each call scrolls by the finger's latest
// step. Axes outside the scroll direction are dropped.
void UIScrollView::handleMove(const CCPoint& touchPoint) {
    m_touchMovedPoint = getContainerNode()->convertToNodeSpace(touchPoint);
    const CCPoint delta = m_touchMovedPoint - m_touchMovingPoint;
    m_touchMovingPoint = m_touchMovedPoint;
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL:
            scrollChildren(0.0f, delta.y);
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            scrollChildren(delta.x, 0.0f);
            break;
        case SCROLLVIEW_DIR_BOTH:
            scrollChildren(delta.x, delta.y);
            break;
        default:
            break;
    }
}

// The end point is recorded before endRecordSlide, which uses it for inertia. The pressed flag is
// cleared afterward, which stops the slide timer.
void UIScrollView::handleRelease(const CCPoint& touchPoint) {
    m_touchEndedPoint = getContainerNode()->convertToNodeSpace(touchPoint);
    endRecordSlide();
    m_bBePressed = false;
}

// State 0 is a press, 1 a move, and 2 and 3 are both releases. A child's move is taken over only
// when its straight-line distance from the child's touch start exceeds m_fChildFocusCancelOffset;
// the child is then unfocused.
void UIScrollView::interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    switch (handleState) {
        case 0:
            handlePress(touchPoint);
            break;
        case 1: {
            const float distance = (sender->getTouchStartPos() - touchPoint).getLength();
            if (distance > m_fChildFocusCancelOffset) {
                sender->setFocused(false);
                handleMove(touchPoint);
            }
            break;
        }
        case 2:
        case 3:
            handleRelease(touchPoint);
            break;
        default:
            break;
    }
}

void UIScrollView::handleChildTouch(int state, UIWidget* sender, const CCPoint& touchPoint) {
    interceptTouchEvent(state, sender, touchPoint);
}

// The press is recorded whether or not the base layout accepts it.
bool UIScrollView::onTouchBegan(const CCPoint& touchPoint) {
    const bool pass = UILayout::onTouchBegan(touchPoint);
    handlePress(touchPoint);
    return pass;
}

void UIScrollView::onTouchMoved(const CCPoint& touchPoint) {
    UILayout::onTouchMoved(touchPoint);
    handleMove(touchPoint);
}

void UIScrollView::onTouchEnded(const CCPoint& touchPoint) {
    UILayout::onTouchEnded(touchPoint);
    handleRelease(touchPoint);
}

// A cancel ends the drag like a release, so a bounce or inertia can still start.
void UIScrollView::onTouchCancelled(const CCPoint& touchPoint) {
    UILayout::onTouchCancelled(touchPoint);
    handleRelease(touchPoint);
}

// Long presses do nothing here, and the base layout is not called.
void UIScrollView::onTouchLongClicked(const CCPoint&) {}

void UIScrollView::scrollEvent(ScrollViewEventType type) {
    if (m_pEventListener != nullptr && m_pfnEventSelector != nullptr) {
        (m_pEventListener->*m_pfnEventSelector)(this, type);
    }
}

// The edge listener is called first, then the general listener with the matching event. kEvents is
// indexed by edge, so its order must follow the Edge values: top, bottom, left, right.
void UIScrollView::scrollToEdgeEvent(Edge edge) {
    const EdgeListener& listener = m_edgeListeners[edge];
    if (listener.target != nullptr && listener.selector != nullptr) {
        (listener.target->*listener.selector)(this);
    }
    static const ScrollViewEventType kEvents[] = {
        SCROLLVIEW_EVENT_SCROLL_TO_TOP, SCROLLVIEW_EVENT_SCROLL_TO_BOTTOM, SCROLLVIEW_EVENT_SCROLL_TO_LEFT,
        SCROLLVIEW_EVENT_SCROLL_TO_RIGHT};
    scrollEvent(kEvents[edge]);
}

void UIScrollView::addEventListener(CCObject* target, SEL_ScrollViewEvent selector) {
    m_pEventListener = target;
    m_pfnEventSelector = selector;
}

// Each edge holds one listener, and a new call replaces the old one.
void UIScrollView::addScrollToTopEvent(CCObject* target, SEL_ScrollToEdgeEvent selector) {
    m_edgeListeners[EDGE_TOP] = {target, selector};
}

void UIScrollView::addScrollToBottomEvent(CCObject* target, SEL_ScrollToEdgeEvent selector) {
    m_edgeListeners[EDGE_BOTTOM] = {target, selector};
}

void UIScrollView::addScrollToLeftEvent(CCObject* target, SEL_ScrollToEdgeEvent selector) {
    m_edgeListeners[EDGE_LEFT] = {target, selector};
}

void UIScrollView::addScrollToRightEvent(CCObject* target, SEL_ScrollToEdgeEvent selector) {
    m_edgeListeners[EDGE_RIGHT] = {target, selector};
}

// Destinations of the inner container's bottom-left corner.

void UIScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScrollChildrenWithDestination(CCPoint(m_pInnerContainer->getPosition().x, 0.0f), time,
                                           attenuated);
}

// Shows the top: the container y becomes height − inner height, for example -500 for 800 in 300.
void UIScrollView::scrollToTop(float time, bool attenuated) {
    startAutoScrollChildrenWithDestination(
        CCPoint(m_pInnerContainer->getPosition().x, m_size.height - getInnerContainerSize().height), time,
        attenuated);
}

void UIScrollView::scrollToLeft(float time, bool attenuated) {
    startAutoScrollChildrenWithDestination(CCPoint(0.0f, m_pInnerContainer->getPosition().y), time,
                                           attenuated);
}

void UIScrollView::scrollToRight(float time, bool attenuated) {
    startAutoScrollChildrenWithDestination(
        CCPoint(m_size.width - getInnerContainerSize().width, m_pInnerContainer->getPosition().y), time,
        attenuated);
}

// Corner scrolls, like the corner jumps, only run in both-direction mode and are ignored
// otherwise.
void UIScrollView::scrollToTopLeft(float time, bool attenuated) {
    if (m_eDirection == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(CCPoint(0.0f, m_size.height - getInnerContainerSize().height),
                                               time, attenuated);
    }
}

void UIScrollView::scrollToTopRight(float time, bool attenuated) {
    if (m_eDirection == SCROLLVIEW_DIR_BOTH) {
        const CCSize& inner = getInnerContainerSize();
        startAutoScrollChildrenWithDestination(
            CCPoint(m_size.width - inner.width, m_size.height - inner.height), time, attenuated);
    }
}

void UIScrollView::scrollToBottomLeft(float time, bool attenuated) {
    if (m_eDirection == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(CCPoint(0.0f, 0.0f), time, attenuated);
    }
}

void UIScrollView::scrollToBottomRight(float time, bool attenuated) {
    if (m_eDirection == SCROLLVIEW_DIR_BOTH) {
        startAutoScrollChildrenWithDestination(CCPoint(m_size.width - getInnerContainerSize().width, 0.0f),
                                               time, attenuated);
    }
}

// 0 percent shows the top (y = minY) and 100 the bottom (y 0). With a 300 view and an 800
// container, 40 percent gives y -300.
void UIScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    const float minY = m_size.height - getInnerContainerSize().height;
    const float h = -minY;
    startAutoScrollChildrenWithDestination(
        CCPoint(m_pInnerContainer->getPosition().x, minY + percent * h / 100.0f), time, attenuated);
}

// 0 percent shows the left end and 100 the right end. With a 1000 container and a 400 view, 25
// percent gives x -150.
void UIScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    const float w = getInnerContainerSize().width - m_size.width;
    startAutoScrollChildrenWithDestination(
        CCPoint(-(percent * w / 100.0f), m_pInnerContainer->getPosition().y), time, attenuated);
}

// Ignored unless the view scrolls in both directions.
void UIScrollView::scrollToPercentBothDirection(const CCPoint& percent, float time, bool attenuated) {
    if (m_eDirection != SCROLLVIEW_DIR_BOTH) {
        return;
    }
    const CCSize& inner = getInnerContainerSize();
    const float minY = m_size.height - inner.height;
    const float h = -minY;
    const float w = inner.width - m_size.width;
    startAutoScrollChildrenWithDestination(CCPoint(-(percent.x * w / 100.0f), minY + percent.y * h / 100.0f),
                                           time, attenuated);
}

// Places the container at once, with no events. On each scrolled axis a coordinate at or below 0
// is kept no farther than view size minus inner size: -700 with a 300 view and an 800 container
// becomes -500. Positive values, and axes outside the direction, are used as given.
void UIScrollView::jumpToDestination(const CCPoint& des) {
    float finalOffsetX = des.x;
    float finalOffsetY = des.y;
    const CCSize& inner = getInnerContainerSize();
    if (m_eDirection == SCROLLVIEW_DIR_VERTICAL || m_eDirection == SCROLLVIEW_DIR_BOTH) {
        if (des.y <= 0.0f) {
            finalOffsetY = std::max(des.y, m_size.height - inner.height);
        }
    }
    if (m_eDirection == SCROLLVIEW_DIR_HORIZONTAL || m_eDirection == SCROLLVIEW_DIR_BOTH) {
        if (des.x <= 0.0f) {
            finalOffsetX = std::max(des.x, m_size.width - inner.width);
        }
    }
    m_pInnerContainer->setPosition(CCPoint(finalOffsetX, finalOffsetY));
}

void UIScrollView::jumpToBottom() { jumpToDestination(CCPoint(m_pInnerContainer->getPosition().x, 0.0f)); }

void UIScrollView::jumpToTop() {
    jumpToDestination(
        CCPoint(m_pInnerContainer->getPosition().x, m_size.height - getInnerContainerSize().height));
}

void UIScrollView::jumpToLeft() { jumpToDestination(CCPoint(0.0f, m_pInnerContainer->getPosition().y)); }

void UIScrollView::jumpToRight() {
    jumpToDestination(
        CCPoint(m_size.width - getInnerContainerSize().width, m_pInnerContainer->getPosition().y));
}

void UIScrollView::jumpToTopLeft() {
    if (m_eDirection == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(CCPoint(0.0f, m_size.height - getInnerContainerSize().height));
    }
}

void UIScrollView::jumpToTopRight() {
    if (m_eDirection == SCROLLVIEW_DIR_BOTH) {
        const CCSize& inner = getInnerContainerSize();
        jumpToDestination(CCPoint(m_size.width - inner.width, m_size.height - inner.height));
    }
}

void UIScrollView::jumpToBottomLeft() {
    if (m_eDirection == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(CCPoint(0.0f, 0.0f));
    }
}

void UIScrollView::jumpToBottomRight() {
    if (m_eDirection == SCROLLVIEW_DIR_BOTH) {
        jumpToDestination(CCPoint(m_size.width - getInnerContainerSize().width, 0.0f));
    }
}

// Uses the same percentage mapping as scrollToPercentVertical, but moves at once.
void UIScrollView::jumpToPercentVertical(float percent) {
    const float minY = m_size.height - getInnerContainerSize().height;
    jumpToDestination(CCPoint(m_pInnerContainer->getPosition().x, minY + percent * -minY / 100.0f));
}

void UIScrollView::jumpToPercentHorizontal(float percent) {
    const float w = getInnerContainerSize().width - m_size.width;
    jumpToDestination(CCPoint(-(percent * w / 100.0f), m_pInnerContainer->getPosition().y));
}

void UIScrollView::jumpToPercentBothDirection(const CCPoint& percent) {
    if (m_eDirection != SCROLLVIEW_DIR_BOTH) {
        return;
    }
    const CCSize& inner = getInnerContainerSize();
    const float minY = m_size.height - inner.height;
    const float w = inner.width - m_size.width;
    jumpToDestination(CCPoint(-(percent.x * w / 100.0f), minY + percent.y * -minY / 100.0f));
}

UIWidget* UIScrollView::newCloneInstance() { return UIScrollView::create(); }

// The inner size is copied before the direction, so the resize shifts the content according to
// this view's current direction.
void UIScrollView::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UIScrollView*>(model);
    if (source == nullptr) {
        return;
    }
    UILayout::copyKindProperties(model);
    setInnerContainerSize(source->getInnerContainerSize());
    setDirection(source->m_eDirection);
    setBounceEnabled(source->m_bBounceEnabled);
    setInertiaScrollEnabled(source->m_bInertiaScrollEnabled);
}

void UIScrollView::cloneChildrenFrom(UIWidget* model) { UILayout::cloneChildrenFrom(model); }

}  // namespace tarra::extension
